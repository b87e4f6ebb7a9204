#pragma once
// The engine's binary file over a buffered stream. Names keep their Windows form
// ("users\\bob\\pell.prm"); they are translated only where the operating system
// is called (see case_insensitive_path.h). Every failure throws ExceptionError.

#include <cstdint>
#include <cstdio>
#include <memory>

#include "engine/base/xrstring.h"

class xrfile;

class filebase {
public:
    filebase() = default;
    filebase(const filebase&) = delete;
    filebase& operator=(const filebase&) = delete;
    virtual ~filebase() = default;

    // Reads up to count bytes; with insist, a short read throws "Read past end of file:".
    virtual int Read(void* buffer, int count, bool insist);
    virtual int Write(const void* buffer, int count);
    virtual int WriteText(const char* text);
    virtual int WriteLine(const char* text);
    virtual int WriteString(const xrstring& text);
    virtual int WriteStringLine(const xrstring& text);

    // Memory mode collects writes in memory instead of the stream.
    void SetMemoryMode(bool on) { memoryMode_ = on; }
    const xrstring& MemoryBuffer() const { return memoryBuffer_; }

    // The text-form flag of sectioned data files; Open and Create reset it.
    uint8_t TextForm = 0;

protected:
    int32_t sizeAtOpen_ = 0;
    std::FILE* stream_ = nullptr;
    uint8_t readOnly_ = 0;
    xrstring fileName_;
    uint8_t memoryMode_ = 0;
    xrstring memoryBuffer_;
    // A C stream must be repositioned between a write and a following read.
    bool lastWasWrite_ = false;
    // The position of a stream opened to read, -1 when not known: asking
    // the stream costs a system call, and the readers ask at every section.
    int32_t readPosition_ = -1;

    int32_t WhereImpl() const;
    // Gives a stream just opened a buffer of the file's own: left to itself
    // the stream asks the file's block size (a system call) at its first
    // read or write, which the opening has already paid for.
    void AttachBuffer(size_t bytes);
    // Frees the buffer; only once its stream is closed.
    void DropBuffer() { streamBuffer_.reset(); }

private:
    std::unique_ptr<char[]> streamBuffer_;
};

class xrfile : public filebase {
public:
    // Mode 3 hands each block to a callback that does the writing; destination may be null.
    using CopyCallback = void (*)(int count, char* buffer, xrfile& source, xrfile* destination);

    xrfile() = default;
    ~xrfile() override;

    void Open(const char* name, bool readOnly);
    void OpenIn(const char* folder, const char* name, bool readOnly);
    // As Open, but a file that is not there (in any case of letters) leaves
    // the object closed and answers false; any other failure throws as Open.
    bool OpenIfExists(const char* name, bool readOnly);
    void Reopen(bool readOnly);
    // Without insist a failure leaves the file closed and reports nothing.
    void Create(const char* name, bool insist);
    void CreateIn(const char* folder, const char* name, bool insist);
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }

    int32_t Where() const;
    int32_t Seek(int32_t position);
    int32_t SeekFromEnd(int32_t offset);
    int32_t Size();
    int SetSize(int32_t size);
    bool AtEnd();

    // Reads one line into buffer (maximum bytes, terminator included).
    int ReadLine(char* buffer, int maximum);
    // Reads up to maximum bytes into buffer, which holds maximum + 1.
    int ReadText(char* buffer, int maximum, bool insist);
    void CopyTo(xrfile* destination, int mode, int32_t size, CopyCallback callback);
    uint32_t Checksum(int32_t tail);
    xrstring PathInSameFolder(const char* name) const;
    const xrstring& FileName() const { return fileName_; }
    bool IsReadOnly() const { return readOnly_ != 0; }
    // The file's size: for a file opened to read, the size it had then.
    // Asking the stream moves it to the end and back, which drops its buffer,
    // and the readers ask at every record.
    int32_t KnownSize() { return IsReadOnly() ? sizeAtOpen_ : Size(); }
};

bool FileExists(const char* name);
bool FileExistsIn(const char* folder, const char* name);
void RemoveFile(const char* name);
void RemoveFileIn(const char* folder, const char* name);
void MakePath(const char* path);
bool EnterFolder(const char* path);
bool EnterFolders(const char* first, const char* second);
void CopyFile(const char* source, const char* destination);
void FlushAll();
