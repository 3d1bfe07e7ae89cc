#pragma once

#include <sys/types.h>
#include <unistd.h>

namespace vantrel::test {

// The ID of the user "nobody", an ordinary user with no files of its own.
constexpr uid_t nobody = 65534;

// The process acts as an ordinary user while this lives, so that the
// permission bits of files and folders stop it as they stop a user; the
// superuser ignores them. Root keeps its saved ID and takes its own back at
// the end. Only the effective IDs change: what asks the real ones, such as
// QFileInfo::isWritable(), still answers for root.
class ActingAs {
public:
    explicit ActingAs(uid_t uid) { m_active = setegid(gid_t(uid)) == 0 && seteuid(uid) == 0; }
    ~ActingAs()
    {
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool active() const { return m_active; }

private:
    bool m_active = false;
};

} // namespace vantrel::test
