#include "ui/Application.h"
#include "app/Startup.h"

int main(int argc, char** argv)
{
    zelmar::Application app(argc, argv);
    return zelmar::runApplication(app);
}
