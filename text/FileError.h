#pragma once

#include <stdexcept>
#include <string>

// A file that could not be read or written, with the system's reason. The
// window words the message; the reason stays for tests and for diagnosis.
class FileError : public std::runtime_error
{
public:
    enum class Operation { Open, Create };
    // What the errno alone cannot tell: a path that is no regular file (a
    // pipe, a device, a socket), a text too large to load, a file another
    // save is writing now, a backup copy an interrupted save left, a file
    // that changed while it was copied.
    enum class Reason {
        System,
        NotRegularFile,
        TooLarge,
        Busy,
        BackupLeft,
        ChangedMeanwhile,
        NoBackupFolder, // the folder for the backup copy (the cache folder) cannot be made
    };

    FileError(Operation operation, std::string path, int code, Reason reason = Reason::System);

    Operation operation() const { return m_operation; }
    const std::string &path() const { return m_path; }
    int code() const { return m_code; } // an errno value
    Reason reason() const { return m_reason; }

private:
    Operation m_operation;
    std::string m_path;
    int m_code;
    Reason m_reason;
};
