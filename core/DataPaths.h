// Where the data files are, relative to the working directory at start-up.
#pragma once

#include <QString>

#include <array>
#include <cstddef>

// What the main window shows, by the values its ListKind member holds. An external list keeps the kind shown
// before it. Kinds 0 to 2 are also the index of their own file in DataPaths::ListPaths.
namespace listkind {
inline constexpr int kVariety = 0;       // the variety list, the only one that is edited and saved
inline constexpr int kOldNew = 1;        // old and new names
inline constexpr int kGenusReadings = 2; // genus names and their Japanese readings
inline constexpr int kSpeciesCount = 4;  // the species count per genus, a view without a file
} // namespace listkind

// Indexes into DataPaths::ListPaths.
namespace datafile {
inline constexpr std::size_t kVarietyList = 0;
inline constexpr std::size_t kOldNewList = 1;
inline constexpr std::size_t kGenusReadingList = 2;
inline constexpr std::size_t kGenusIndex = 3;
} // namespace datafile

struct DataPaths {
    QString AppDir;
    QString HistoryPath;
    // The files of datafile::kVarietyList to kGenusIndex.
    std::array<QString, 4> ListPaths;

    static DataPaths under(const QString& appDir);
};

// The text after the last "/", for the file name label.
QString fileNamePart(const QString& path);
