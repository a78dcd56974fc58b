/*
 * Builds the application object and returns runApplication's result as exit code.
 */
#include "app/Startup.h"
#include "ui/Application.h"

int main(int argc, char** argv)
{
    zelmar::Application app(argc, argv);
    return zelmar::runApplication(app);
}
