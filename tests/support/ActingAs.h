#pragma once

#include <algorithm>
#include <vector>

#include <grp.h>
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
// The user's group has the user's ID, as nobody's has, and root's own
// supplementary groups are dropped meanwhile, so that no group bit lets
// root's groups through.
class ActingAs {
public:
    explicit ActingAs(uid_t uid)
    {
        m_groups.resize(std::size_t(std::max(getgroups(0, nullptr), 0)));
        m_groups.resize(std::size_t(std::max(getgroups(int(m_groups.size()), m_groups.data()), 0)));
        m_active = setgroups(0, nullptr) == 0 && setegid(gid_t(uid)) == 0 && seteuid(uid) == 0;
    }
    ~ActingAs()
    {
        [[maybe_unused]] const int user = seteuid(0);
        [[maybe_unused]] const int group = setegid(0);
        [[maybe_unused]] const int groups = setgroups(m_groups.size(), m_groups.data());
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;

    bool active() const { return m_active; }

private:
    std::vector<gid_t> m_groups;
    bool m_active = false;
};

} // namespace vantrel::test
