#pragma once
// The bytes of the category files a quote reads (COMP and RATE), kept in
// memory across lookups so that a lookup costs little more than reading what
// it quotes. A file is read again when its identity, size, modification or
// inode change time differ from what was read (a file rewritten in place with
// its modification time put back still changes the latter), and while its
// times are too recent to tell a later rewrite apart (file systems keep times
// as coarsely as two seconds); the engine empties the cache after an index
// rebuild. Owned by the engine; the file classes take images from it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/product_record.h"

class CategoryFileCache {
public:
    enum class Content {
        Rates,     // the file's bytes as stored
        Products,  // the file's bytes as stored, the clear texts of each whole record beside them
    };

    // What identifies the version of a file that was read.
    struct Identity {
        uint64_t device = 0;
        uint64_t inode = 0;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanoseconds = 0;
        int64_t changedSeconds = 0;
        int64_t changedNanoseconds = 0;
        bool operator==(const Identity&) const = default;
    };

    // One file as it was read; shared, so that a file class keeps reading an
    // image that the cache has since dropped. Always a copy, never a mapping:
    // a mapped file cut short in place ends the program at the next touch of
    // a page past its new end, and the largest category's files copy in a
    // small part of a lookup. A product file's records stay scrambled in
    // place: only their three scrambled fields are written out, in the clear,
    // to a small table of their own.
    struct Image {
        Image() = default;
        Image(const Image&) = delete;
        Image& operator=(const Image&) = delete;

        Identity identity;
        Content content = Content::Rates;
        // Modified long enough before it was read that a rewrite would show.
        bool settled = false;
        std::unique_ptr<uint8_t[]> bytes;
        // Products: the texts of record n (from 0) of the file's textCount
        // whole records.
        std::unique_ptr<ProductRecordTexts[]> texts;
        int64_t textCount = 0;
        int64_t Size() const { return identity.size; }
        const uint8_t* Data() const { return bytes.get(); }
    };

    // The cache holds at most this many bytes; the images used longest ago go
    // first. A single file larger than this is not kept.
    static constexpr int64_t DefaultLimit = 48 * 1024 * 1024;
    // A file modified less than this many seconds before it was read is read
    // again at the next use.
    static constexpr int64_t SettleSeconds = 2;

    explicit CategoryFileCache(int64_t limit = DefaultLimit) : limit_(limit) {}
    CategoryFileCache(const CategoryFileCache&) = delete;
    CategoryFileCache& operator=(const CategoryFileCache&) = delete;

    // The image of the file open on descriptor, known to the cache under
    // name: the one kept when the file is unchanged, else read now. Null when
    // the file cannot be read whole or is larger than the limit: the caller
    // then reads through its stream.
    std::shared_ptr<const Image> Get(const std::string& name, int descriptor, Content content);
    // Drops the image of one file (a record was written into it).
    void Forget(const std::string& name);
    // Drops every image (the data files were replaced or indexed again).
    void Clear();

    int64_t BytesHeld() const { return held_; }
    // How many times a file was read whole, for the tests and timings.
    int64_t FileReads() const { return reads_; }

private:
    struct Entry {
        std::string name;
        std::shared_ptr<const Image> image;
        uint64_t lastUse = 0;
    };

    static std::shared_ptr<Image> Read(int descriptor, const Identity& identity, Content content);
    static bool ReadWhole(int descriptor, Image& image);
    void Remove(size_t index);

    int64_t limit_;
    int64_t held_ = 0;
    int64_t reads_ = 0;
    uint64_t clock_ = 0;
    std::vector<Entry> entries_;
};
