#pragma once

#include <QString>

#include <memory>

namespace zelmar {

// A file being written beside its place under a longer name ("loja.fbk.parcial"), so that nothing under the
// final name is ever incomplete. The partial file is created exclusively, readable and writable by its owner
// only, and locked for as long as this run holds it; it takes the final name only when complete, and never
// over a file that exists there. A partial file nobody holds is what a killed run left behind: it is removed
// (and said, through leftoverRemoved) before this run makes its own. Only this run's own file is ever removed.
class PartialFile {
public:
    // Claims target + suffix; throws ZelmarError when the target exists, another run is writing it, or the file
    // cannot be made.
    PartialFile(const QString& target, const QString& suffix);
    // The same, but gives nothing when the target exists or another run is writing it (the caller tries another
    // name).
    static std::unique_ptr<PartialFile> claimFree(const QString& target, const QString& suffix);
    ~PartialFile(); // removes the partial file unless it took its place
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const QString& path() const { return path_; }
    const QString& target() const { return target_; }
    // The partial file a killed run had left under this name, removed; empty when there was none.
    const QString& leftoverRemoved() const { return leftover_; }

    // Gives the complete file its final name; throws ZelmarError when a file has appeared there meanwhile or the
    // file cannot be renamed (the partial file is then removed).
    void complete();

    // Removes a partial file that no run holds (a killed run's); false when a run holds it or it is not there.
    static bool removeIfLeftOver(const QString& path);

    // Renames a file to a name that must be free, never replacing what is there. False when it could not.
    static bool renameWithoutReplacing(const QString& from, const QString& to);

private:
    enum class Claim { Claimed, HeldByAnother };
    struct Unclaimed {};
    PartialFile(Unclaimed, QString target, QString path);
    Claim claim();
    bool isStillOurs() const;

    QString target_;
    QString path_;
    QString leftover_;
    int fd_ = -1;
};

} // namespace zelmar
