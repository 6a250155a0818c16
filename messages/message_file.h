#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/document.h"
#include "services/files/file_stamp.h"
#include "services/files/files.h"

namespace msgshow {

// The 16 fields of a 26-character format record, taken from their fixed
// positions with the number parser (short records give 0 for missing fields).
FormatRecord parse_format_record(std::string_view record);

// The 26-character record of 16 fields, each right-aligned in its width.
std::string format_format_record(const FormatRecord& fields);

// The values field 1 to 16 can hold in its place of a format record and be read
// back alike: 0 to 9 in one character, -9 to 99 in two (and in the last field,
// which the reader takes up to two characters of), -99 to 999 in three.
FieldRange record_field_range(int field);

// The last slot a message file stores: the highest line slot whose text is
// not the empty string, 6 when there is none.
int last_used_slot(const Document& document);

// Discards the document and creates it empty: 1021 empty texts, all fields 0.
void clear_document(Document& document);

// The bytes of a message file for the document.
std::string encode_message_file(const Document& document);

// Fills the document from message file bytes (clearing it first). Throws
// DiskError when the bytes end before the count line says, the count is above
// 1005, or the font line holds no number or has no line end (a cut file);
// anything after the font line is ignored.
void decode_message_file(std::string_view bytes, Document& document);

// The size of the largest message file there can be: the count line, 999
// lines of 32 characters with their records, a master line of up to 32
// characters, the master record and the font line, each ended by CR LF.
inline constexpr size_t largest_message_file_bytes =
    8 + 999 * (line_positions + 2 + 28) + (line_positions + 2) + 28 + 10;

// Throws DiskError when the message file is larger than any message file can
// be, so that a huge file is refused before it is read.
void refuse_oversized_message_file(FileLayer& files, std::string_view file_name);

// Reads NAME.M32 (blanks around the name ignored) into the document; a file
// larger than the largest message file is refused unread.
void read_message_file(FileLayer& files, std::string_view name, Document& document);

// A message file as a show last read it, under the name the show gives it.
struct CachedMessageFile {
  NameLookup lookup;                 // where the folder has the file
  std::optional<DiskError> missing;  // why the name without a file could not be read,
  FileStamp missing_in;              // in the folder as this stamp has it
  FileStamp stamp;                   // of the file `bytes` came from; none: read again
  std::string bytes;
};

// The message files a show has read. A file is read again only when its
// stamp has changed, and a name is looked up in the folder again only when
// the folder's has (a name in another case than its file's, or one without a
// file, lists the folder). Dropped with the program state.
struct MessageFileCache {
  std::map<std::string, CachedMessageFile, std::less<>> files;  // by NAME.M32
  size_t bytes_held = 0;
  // The NAME.M32 the document holds as the last read through the cache left
  // it; empty when it may hold anything else.
  std::string in_document;
};

// The most bytes the cache holds; a message past that is read every time.
inline constexpr size_t most_cached_message_bytes = size_t{1} << 20;

// Reads NAME.M32 into the document as read_message_file does, and fails as it
// does. The bytes come from the cache while the file keeps the stamp it had
// when they were read and had settled by then (a file changed moments ago may
// change again without a new stamp: it is read again until it has settled);
// a document that holds that message already, as `cache.in_document` says, is
// left as it is.
void read_message_file(FileLayer& files, std::string_view name, Document& document,
                       MessageFileCache& cache);

// Writes NAME.M32 from the document through write-then-rename.
void write_message_file(FileLayer& files, std::string_view name, const Document& document);

// The same, but a file that holds these bytes already is left untouched (its
// time, and a synced folder, stay as they are). True when it was written.
bool write_changed_message_file(FileLayer& files, std::string_view name, const Document& document);

// Reads one text line and one format record into slot `slot` of the tables.
void read_line_record(LineReader& reader, int slot, std::vector<std::string>& text,
                      std::vector<FormatRecord>& format);

}  // namespace msgshow
