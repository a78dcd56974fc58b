#pragma once

#include <QString>

namespace zelmar {

class Settings;

// The maker's texts shown by the about, help and first-access windows: installation data, kept in the
// [maker] group of zelmar.ini. An empty address is not shown.
struct MakerInfo {
    QString company;
    QString productLine;
    QString email;
    QString web;
};

MakerInfo makerInfo(const Settings& settings);

} // namespace zelmar
