#pragma once

#include <stdexcept>
#include <string>

// A file that could not be read or written, with the system's reason. The
// window words the message; the reason stays for tests and for diagnosis.
class FileError : public std::runtime_error
{
public:
    enum class Operation { Open, Create };

    FileError(Operation operation, std::string path, int code);

    Operation operation() const { return m_operation; }
    const std::string &path() const { return m_path; }
    int code() const { return m_code; } // an errno value

private:
    Operation m_operation;
    std::string m_path;
    int m_code;
};
