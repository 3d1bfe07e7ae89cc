#pragma once

#include <QString>
#include <optional>
#include <utility>

namespace vantrel {

// The outcome of reading a file: either everything the file holds, or one
// message for the user. A failed load carries no value at all, so nothing
// can be taken from a file that cannot be read as a whole.
template <typename T>
class FileLoad {
public:
    static FileLoad loaded(T value)
    {
        FileLoad load;
        load.m_value.emplace(std::move(value));
        return load;
    }

    static FileLoad failed(QString errorMessage)
    {
        Q_ASSERT(!errorMessage.isEmpty());
        FileLoad load;
        load.m_errorMessage = std::move(errorMessage);
        return load;
    }

    bool succeeded() const { return m_value.has_value(); }

    // Only for a load that succeeded.
    const T &value() const
    {
        Q_ASSERT(succeeded());
        return *m_value;
    }

    // The value itself, moved out, for a load that succeeded: a large
    // design is then not copied. The load holds an empty value after it.
    T takeValue()
    {
        Q_ASSERT(succeeded());
        return std::move(*m_value);
    }

    // Names the file and says what is wrong with it; empty on success.
    const QString &errorMessage() const { return m_errorMessage; }

private:
    FileLoad() = default;

    std::optional<T> m_value;
    QString m_errorMessage;
};

} // namespace vantrel
