#pragma once

#include <QString>

namespace tarnwick {

// The loader file the user dropped, remembered as the file it was, not only by its path.
// A stick unmounted from a fixed mount point leaves an empty folder at the same path, and
// on Windows another volume may take a pulled stick's letter: writing by path alone would
// then put menu.lst somewhere the loader is not.
class LoaderFile {
public:
    // No loader chosen: never there.
    LoaderFile() = default;
    // Identifies the file at `path` now (its native path, as dropped).
    explicit LoaderFile(const QString& path);

    const QString& path() const { return path_; }
    // Whether the file at the path is still the one identified: same device and inode on
    // POSIX, same volume serial number and file index on Windows.
    bool IsStillThere() const;

private:
    struct Identity {
        bool known = false;
        unsigned long long volume = 0;
        unsigned long long file = 0;
    };
    static Identity IdentityOf(const QString& path);

    QString path_;
    Identity identity_;
};

} // namespace tarnwick
