/*
 * Serves the bytes of an open file from memory while fstat still reports the file that was read,
 * and reads it afresh otherwise. Get looks the entry up by name, drops it when stale, has Read
 * build a new image, then evicts the least recently used entries to make room. Calls share the
 * entry list, byte total and use clock without a lock, so they must not overlap on one cache.
 */
#include "engine/data/category_file_cache.h"

#include <sys/stat.h>
#include <unistd.h>

#include "engine/base/settled_times.h"
#include "engine/base/whole_file.h"
#include "engine/data/product_record.h"
#include "engine/data/record_scramble.h"

namespace {

bool Identify(int descriptor, CategoryFileCache::Identity& identity) {
    struct stat st {};
    // Asking the descriptor, not the path, ties the identity to the file actually open, even if
    // its name now leads to another.
    if (::fstat(descriptor, &st) != 0) return false;
    identity.device = static_cast<uint64_t>(st.st_dev);
    identity.inode = static_cast<uint64_t>(st.st_ino);
    identity.size = static_cast<int64_t>(st.st_size);
    identity.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec);
    identity.changedSeconds = static_cast<int64_t>(st.st_ctim.tv_sec);
    identity.changedNanoseconds = static_cast<int64_t>(st.st_ctim.tv_nsec);
    return true;
}

}  // namespace

std::shared_ptr<const CategoryFileCache::Image> CategoryFileCache::Get(const std::string& name, int descriptor,
                                                                       Content content) {
    Identity identity;
    if (descriptor < 0 || !Identify(descriptor, identity)) return nullptr;
    ++clock_;
    for (size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.name != name) continue;
        // Content must match too, because an image read as Rates has no texts table. An unsettled
        // image is kept but not served again from here.
        if (entry.image->identity == identity && entry.image->content == content && entry.image->settled) {
            entry.lastUse = clock_;
            return entry.image;
        }
        // Removing the entry invalidates the reference to it, so the loop must end here. Get thus
        // keeps at most one entry per name.
        Remove(i);
        break;
    }
    if (identity.size <= 0 || identity.size > limit_) return nullptr;

    // Reading comes before evicting, so a failed read costs no other file its image.
    std::shared_ptr<const Image> image = Read(descriptor, identity, content);
    if (!image) return nullptr;
    ++reads_;
    // With a limit of 48 MB, 40 held and 10 arriving, entries go until at most 38 remain.
    while (!entries_.empty() && held_ + identity.size > limit_) {
        size_t oldest = 0;
        for (size_t i = 1; i < entries_.size(); ++i)
            if (entries_[i].lastUse < entries_[oldest].lastUse) oldest = i;
        Remove(oldest);
    }
    entries_.push_back({name, image, clock_});
    held_ += identity.size;
    return image;
}

bool CategoryFileCache::ReadWhole(int descriptor, Image& image) {
    const int64_t size = image.identity.size;
    // Every byte is read over at once: no need to clear the buffer first.
    image.bytes = std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(size));
    // Shorter than when it was measured: being replaced; the stream reads it.
    return ReadFileAt(descriptor, image.bytes.get(), static_cast<size_t>(size), 0) == static_cast<size_t>(size);
}

std::shared_ptr<CategoryFileCache::Image> CategoryFileCache::Read(int descriptor, const Identity& identity,
                                                                  Content content) {
    auto image = std::make_shared<Image>();
    image->identity = identity;
    image->content = content;
    image->settled = TimesSettled(identity.modifiedSeconds, identity.changedSeconds, identity.changedNanoseconds,
                                  SettleSeconds);
    if (!ReadWhole(descriptor, *image)) return nullptr;
    // The division drops a trailing partial record: a header and two and a half records give two
    // texts.
    if (content == Content::Products) {
        const int64_t records =
            identity.size > ProductFileHeaderSize ? (identity.size - ProductFileHeaderSize) / ProductRecordSize : 0;
        // Every entry is written over at once: no need to clear the table first.
        image->texts = std::make_unique_for_overwrite<ProductRecordTexts[]>(static_cast<size_t>(records));
        image->textCount = records;
        const uint8_t* data = image->Data();
        for (int64_t n = 0; n < records; ++n)
            UnscrambleProductTexts(data + ProductFileHeaderSize + n * ProductRecordSize, image->texts[n]);
    }
    return image;
}

void CategoryFileCache::Remove(size_t index) {
    // The size must be taken off before the erase, which may free the image.
    held_ -= entries_[index].image->Size();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void CategoryFileCache::Forget(const std::string& name) {
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) {
            Remove(i);
            return;
        }
}

void CategoryFileCache::Clear() {
    entries_.clear();
    held_ = 0;
}
