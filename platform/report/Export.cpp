/*
 * Writes report data to CSV, XLSX, XLS, plain text and RTF files. CSV and single-sheet XLSX take
 * their columns from the report definition through ExportColumns and read the rows directly, while
 * text and RTF start from laid-out pages, which PageLines reduces to lines of text. Both workbook
 * writers produce the sheets first, because the cells determine which shared strings, number
 * formats and styles the workbook-wide parts must list. XLS is built whole in memory and wrapped
 * by CompoundFile; CSV and XLSX go out in blocks of about 64 KB. Failures found here are raised as
 * ErroGravacao with the name of the destination file.
 */
#include "platform/report/Export.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Numero.h"

#include <minizip/zip.h>

#include <QDate>
#include <QString>
#include <QTime>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>
#include <memory>
#include <stdexcept>

namespace report {

namespace export_detail {

void Save(const std::string& fileName, const std::string& bytes) { qv::text::GravaArquivo(fileName, bytes); }

// Quotes inside the value are doubled, so a"b becomes "a""b". Line feeds stay, held inside the
// quotes, while carriage returns are dropped.
std::string Quoted(std::string v) {
  v.erase(std::remove(v.begin(), v.end(), '\r'), v.end());
  std::string out = "\"";
  for (char c : v) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// A display mask as an Excel number format: "$" is the real currency text and "%" a literal,
// since the values are already percentages.
std::string ExcelFormat(const std::string& mask, bool date) {
  if (date) {
    std::string out = mask.empty() ? "dd/mm/yyyy" : mask;
    // Excel has no "nn" for minutes; it reads "mm" as minutes when it stands next to hours or
    // seconds. The loop ends because the replacement never makes a new "nn".
    for (std::size_t p = out.find("nn"); p != std::string::npos; p = out.find("nn")) out.replace(p, 2, "mm");
    return out;
  }
  std::string out;
  for (char c : mask) {
    if (c == '$') {
      // An "R" just copied from the mask is taken back, since the quoted text brings its own: "R$
      // 0.00" becomes "R$" in quotes followed by " 0.00", not a doubled R.
      if (!out.empty() && out.back() == 'R') out.pop_back();
      out += "\"R$\"";
    } else if (c == '%') {
      out += "\\%";
    } else {
      out += c;
    }
  }
  return out;
}

// Lines of each placed band, for the text exports.
std::vector<std::vector<std::string>> PageLines(PageSource& pages) {
  const Report& r = pages.Frame();
  const int count = pages.Count();
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < count; ++i) {
    // The page gets its entry before its bands are read, so a page without text still counts and
    // later page breaks stay in step.
    out.emplace_back();
    for (const PlacedBand& pb : pages.Page(i).bands) {
      std::vector<const Element*> texts;
      for (const Element& e : pb.band->elements)
        if (e.visible && (e.kind == ElementKind::Label || e.kind == ElementKind::Memo)) texts.push_back(&e);
      // Elements are joined from left to right whatever their order in the band; the stable sort
      // keeps band order for those at the same x.
      std::stable_sort(texts.begin(), texts.end(), [](const Element* a, const Element* b) { return a->x < b->x; });
      std::string line;
      for (const Element* e : texts) {
        std::string t = PageText(e->text, PageNumber(r, i + 1), count);
        // A band makes one line of output, so line breaks inside an element become spaces.
        std::replace(t.begin(), t.end(), '\n', ' ');
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        if (t.find_first_not_of(' ') == std::string::npos) continue;
        line += (line.empty() ? "" : "  ") + t;
      }
      // A band with nothing to print adds no blank line.
      if (!line.empty()) out.back().push_back(line);
    }
  }
  return out;
}


// ---- Excel 97-2003 (BIFF8 in a compound file) ----------------------------------------------
// The accountant's import programs read this older format only. The workbook stream holds the
// global records (fonts, number formats, cell styles, the sheet list and the shared strings)
// followed by one substream per sheet; strings are written as UTF-16 so any text survives.

class Biff {
 public:
  // Keeps the low byte only; the wider writers build on this, low byte first, as the file format
  // is little-endian.
  void U8(unsigned v) { bytes.push_back(static_cast<char>(v & 0xFF)); }
  void U16(unsigned v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  void F64(double d) {
    // Copies the bits of the double as they are, then writes the low half before the high half.
    std::uint64_t b = 0;
    std::memcpy(&b, &d, sizeof b);
    U32(static_cast<std::uint32_t>(b));
    U32(static_cast<std::uint32_t>(b >> 32));
  }
  // Writes type, body length and body. The length field has 16 bits and nothing here splits a
  // body, so one that can outgrow the record limit must be cut by the caller, as SharedStrings
  // does.
  void Record(unsigned type, const Biff& body) {
    U16(type);
    U16(static_cast<unsigned>(body.bytes.size()));
    bytes += body.bytes;
  }
  std::string bytes;
};

// Sizes of the result count UTF-16 units, so a character outside the basic plane counts as two.
// The string lengths in the records are in the same units.
std::u16string Utf16(const std::string& s) { return QString::fromStdString(s).toStdU16String(); }

void Chars(Biff& b, const std::u16string& s) {
  for (char16_t c : s) b.U16(c);
}

// The shared-string table: a record holds at most 8224 bytes, so a long table goes on in
// CONTINUE records; a string cut across two records repeats its option byte after the cut.
std::string SharedStrings(const std::vector<std::u16string>& strings, std::uint32_t total) {
  constexpr std::size_t kMax = 8224;
  std::vector<Biff> bodies(1);
  // The header gives the uses in all cells first, then the number of distinct strings.
  bodies[0].U32(total);
  bodies[0].U32(static_cast<std::uint32_t>(strings.size()));
  for (const auto& s : strings) {
    // The five bytes are the length, the option byte and one character, so a string's header
    // always has room for its first character beside it. At 8219 bytes it still fits exactly; at
    // 8220 a new record starts.
    if (bodies.back().bytes.size() + 5 > kMax) bodies.emplace_back();
    bodies.back().U16(static_cast<unsigned>(s.size()));
    bodies.back().U8(0x01);
    for (char16_t c : s) {
      // Cuts fall between whole UTF-16 units. The repeated option byte 0x01 says that the rest is
      // also two bytes per character.
      if (bodies.back().bytes.size() + 2 > kMax) {
        bodies.emplace_back();
        bodies.back().U8(0x01);
      }
      bodies.back().U16(c);
    }
  }
  Biff out;
  // The first body is the SST record and the later ones are its CONTINUE records, which must
  // follow it directly.
  for (std::size_t i = 0; i < bodies.size(); ++i) out.Record(i == 0 ? 0x00FC : 0x003C, bodies[i]);
  return out.bytes;
}

// Days since 1899-12-30, the count a 1900-based workbook keeps (the day time as its fraction).
double ExcelSerial(const Value& v) {
  // Only the first ten characters are the date. As a check of the count, 1900-03-01 gives 61.
  const QDate d = QDate::fromString(QString::fromStdString(v.text.substr(0, 10)), Qt::ISODate);
  double serial = static_cast<double>(QDate(1899, 12, 30).daysTo(d));
  // The time is added only when the text reaches the seconds: noon adds 0.5. A shorter text gives
  // the whole day.
  if (v.kind == Value::Kind::DateTime && v.text.size() >= 19) {
    const QTime t = QTime::fromString(QString::fromStdString(v.text.substr(11, 8)), "HH:mm:ss");
    if (t.isValid()) serial += t.msecsSinceStartOfDay() / 86400000.0;
  }
  return serial;
}

// Builds the workbook stream in two passes. The sheets come first and fill the format, style and
// string lists through the lambdas below; the global records are then written from those lists and
// placed in front of the sheets. An index handed out in the first pass must match the record order
// of the second.
std::string Workbook(const std::vector<XlsxSheet>& sheets, const std::string& fileName) {
  constexpr unsigned kRows = 65536, kCols = 256;
  // Number formats used by the columns, numbered from 164 as user formats are; the cell style
  // of each goes after the 15 style records and the default cell style (index 15).
  std::vector<std::string> formats;
  auto formatIndex = [&](const std::string& code) -> unsigned {
    // Text format is built into Excel as number 49, so it takes no place in the list and gets no
    // FORMAT record.
    if (code == "@") return 49;
    auto it = std::find(formats.begin(), formats.end(), code);
    if (it == formats.end()) it = formats.insert(formats.end(), code);
    return 164 + static_cast<unsigned>(it - formats.begin());
  };
  std::vector<unsigned> xfFormats;  // the format of each cell style from index 16
  auto xf = [&](const std::string& mask, bool date) -> unsigned {
    const std::string code = ExcelFormat(mask, date);
    // Without a format the cell uses the default style. Otherwise equal formats share one style:
    // if "0.00" comes first it gets format 164 and style 16, and a following "@" gets format 49
    // and style 17.
    if (code.empty()) return 15;
    const unsigned f = formatIndex(code);
    auto it = std::find(xfFormats.begin(), xfFormats.end(), f);
    if (it == xfFormats.end()) it = xfFormats.insert(xfFormats.end(), f);
    return 16 + static_cast<unsigned>(it - xfFormats.begin());
  };

  std::vector<std::u16string> strings;
  std::map<std::u16string, std::uint32_t> stringIndex;
  std::uint32_t stringUses = 0;
  // Returns the index a cell stores and counts each use, repeated or not. Cells "A", "B", "A" give
  // indexes 0, 1, 0 with three uses and two distinct strings.
  auto sst = [&](const std::string& s) {
    const std::u16string u = Utf16(s);
    ++stringUses;
    auto [it, novo] = stringIndex.emplace(u, static_cast<std::uint32_t>(strings.size()));
    if (novo) strings.push_back(u);
    return it->second;
  };

  std::size_t activeSheet = 0;
  // If several sheets are marked active the last one wins; with none marked it is the first.
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i].active) activeSheet = i;
  std::vector<std::string> substreams;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const XlsxSheet& s = sheets[i];
    const auto& cols = s.columns;
    // A sheet without a row source still gets its captions.
    const int count = s.rows ? s.rows->Count() : 0;
    // The caption row takes one of the rows, so 65535 data rows are the most a sheet can hold.
    if (static_cast<unsigned>(count) + 1 > kRows || cols.size() > kCols)
      throw qv::text::ErroGravacao(fileName, "a aba \"" + s.name +
                                                 "\" passa das 65536 linhas ou 256 colunas de uma planilha do Excel "
                                                 "97-2003");
    Biff st;
    Biff bof;
    // 0x0600 marks BIFF8 and 0x0010 a worksheet; the workbook's own BOF further down has 0x0005
    // there.
    bof.U16(0x0600), bof.U16(0x0010), bof.U16(0x0DBB), bof.U16(0x07CC), bof.U32(0), bof.U32(0x06);
    st.Record(0x0809, bof);
    Biff dim;
    // The used range is given as first and one past last, for rows and then for columns; the extra
    // row is the captions.
    dim.U32(0), dim.U32(static_cast<std::uint32_t>(count) + 1), dim.U16(0), dim.U16(static_cast<unsigned>(cols.size())),
        dim.U16(0);
    st.Record(0x0200, dim);
    // Each column as wide as its caption with some room, in 1/256 of a character.
    for (std::size_t c = 0; c < cols.size(); ++c) {
      Biff ci;
      // A caption of 5 characters gives (5 + 6) * 256 = 2816. The cap of 255 characters is applied
      // before scaling and keeps the value within 16 bits.
      const unsigned width = std::min<unsigned>(255, static_cast<unsigned>(Utf16(cols[c].Heading()).size()) + 6) * 256;
      ci.U16(static_cast<unsigned>(c)), ci.U16(static_cast<unsigned>(c)), ci.U16(width), ci.U16(15), ci.U16(0),
          ci.U16(0);
      st.Record(0x007D, ci);
    }
    // Stores the index of a shared string, registering the text on the way, so it has to run
    // before the string table is written.
    auto label = [&](unsigned row, unsigned col, unsigned style, const std::string& text) {
      Biff l;
      l.U16(row), l.U16(col), l.U16(style), l.U32(sst(text));
      st.Record(0x00FD, l);
    };
    for (std::size_t c = 0; c < cols.size(); ++c) label(0, static_cast<unsigned>(c), 15, cols[c].Heading());
    for (int r = 0; r < count; ++r)
      for (std::size_t c = 0; c < cols.size(); ++c) {
        const Value v = s.rows->At(r, cols[c].field);
        const auto row = static_cast<unsigned>(r + 1), col = static_cast<unsigned>(c);
        if (v.kind == Value::Kind::Number || v.kind == Value::Kind::Date || v.kind == Value::Kind::DateTime) {
          const bool date = v.kind != Value::Kind::Number;
          // A date too short to parse leaves its cell out. Null values and empty texts likewise
          // write no record.
          if (date && v.text.size() < 10) continue;
          Biff n;
          // Dates are stored as numbers too; only the style's number format makes Excel show them
          // as dates.
          n.U16(row), n.U16(col), n.U16(xf(cols[c].format, date)), n.F64(date ? ExcelSerial(v) : v.number);
          st.Record(0x0203, n);
        } else if (v.kind == Value::Kind::Text && !v.text.empty()) {
          // The text goes through its mask here, because Excel would not apply a digit format to a
          // text cell. The "@" style keeps a code as text when the cell is edited.
          label(row, col, cols[c].format == "@" ? xf("@", false) : 15, FormatValue(v, cols[c].format));
        }
      }
    Biff win;
    // The two values differ by 0x0600, the bits that mark a sheet as selected and shown. Just one
    // sheet gets them.
    win.U16(i == activeSheet ? 0x06B6 : 0x00B6), win.U16(0), win.U16(0), win.U16(0x40), win.U16(0), win.U16(0),
        win.U16(0), win.U32(0);
    st.Record(0x023E, win);
    st.Record(0x000A, Biff{});
    substreams.push_back(std::move(st.bytes));
  }

  // The global records, with the sheets' offsets patched once their place is known.
  Biff g;
  Biff bof;
  bof.U16(0x0600), bof.U16(0x0005), bof.U16(0x0DBB), bof.U16(0x07CC), bof.U32(0), bof.U32(0x06);
  g.Record(0x0809, bof);
  Biff codepage;
  // Code page 1200 is UTF-16, matching how strings are written.
  codepage.U16(1200);
  g.Record(0x0042, codepage);
  Biff window;
  // The active sheet's index here has to agree with the sheet that got the selected bits above.
  window.U16(0), window.U16(0), window.U16(0x25BC), window.U16(0x1572), window.U16(0x0038),
      window.U16(static_cast<unsigned>(activeSheet)), window.U16(0), window.U16(1), window.U16(0x0258);
  g.Record(0x003D, window);
  Biff datemode;
  // Zero chooses the 1900 date system, which the serials from ExcelSerial rely on.
  datemode.U16(0);
  g.Record(0x0022, datemode);
  for (int i = 0; i < 5; ++i) {  // Excel skips font index 4: five records give indexes 0 to 3 and 5
    Biff f;
    // Height is in twentieths of a point, so 200 is 10 pt; 400 is the normal weight.
    f.U16(200), f.U16(0), f.U16(0x7FFF), f.U16(400), f.U16(0), f.U8(0), f.U8(0), f.U8(0), f.U8(0);
    const std::u16string arial = u"Arial";
    f.U8(static_cast<unsigned>(arial.size())), f.U8(0x01);
    Chars(f, arial);
    g.Record(0x0031, f);
  }
  // The number written is 164 plus the position in the list, the same sum formatIndex returned to
  // the cells.
  for (std::size_t i = 0; i < formats.size(); ++i) {
    Biff f;
    const std::u16string code = Utf16(formats[i]);
    f.U16(static_cast<unsigned>(164 + i)), f.U16(static_cast<unsigned>(code.size())), f.U8(0x01);
    Chars(f, code);
    g.Record(0x041E, f);
  }
  // A style record has no parent (0xFFF5), while a cell record is locked and inherits from style
  // 0. The 0x04 flag says the cell's number format is its own and not the parent's.
  auto xfRecord = [&](unsigned format, bool style) {
    Biff x;
    x.U16(0), x.U16(format), x.U16(style ? 0xFFF5 : 0x0001), x.U8(0x20), x.U8(0), x.U8(0),
        x.U8(style ? 0xF4 : (format ? 0x04 : 0)), x.U32(0), x.U32(0), x.U16(0x20C0);
    g.Record(0x00E0, x);
  };
  // The order fixes the indexes: styles 0 to 14, the default cell style at 15, then the formatted
  // ones from 16 in the order of xfFormats.
  for (int i = 0; i < 15; ++i) xfRecord(0, true);
  xfRecord(0, false);
  for (unsigned f : xfFormats) xfRecord(f, false);
  Biff style;
  // Ties style record 0 to Excel's built-in "Normal" style.
  style.U16(0x8000), style.U8(0), style.U8(0xFF);
  g.Record(0x0293, style);
  std::vector<std::size_t> offsetAt;
  for (const XlsxSheet& s : sheets) {
    Biff b;
    // An unnamed sheet is numbered by the count of sheets already listed, so the second one
    // becomes "Sheet2".
    const std::u16string name = Utf16(s.name.empty() ? "Sheet" + std::to_string(offsetAt.size() + 1) : s.name);
    b.U32(0), b.U16(0), b.U8(static_cast<unsigned>(std::min<std::size_t>(name.size(), 31))), b.U8(0x01);
    Chars(b, name.substr(0, 31));
    // The sheet's offset is the first field of the body, four bytes in because the record's type
    // and length come before it. The zero written for it is replaced below.
    offsetAt.push_back(g.bytes.size() + 4);
    g.Record(0x0085, b);
  }
  g.bytes += SharedStrings(strings, stringUses);
  g.Record(0x000A, Biff{});
  // Offsets count from the start of the stream, so they can be set only after the last global
  // record. With 1000 bytes of globals and a first sheet of 600, the sheets start at 1000 and
  // 1600.
  std::size_t at = g.bytes.size();
  for (std::size_t i = 0; i < substreams.size(); ++i) {
    for (int k = 0; k < 4; ++k) g.bytes[offsetAt[i] + k] = static_cast<char>((at >> (8 * k)) & 0xFF);
    at += substreams[i].size();
  }
  for (const auto& s : substreams) g.bytes += s;
  return g.bytes;
}

// The compound-file container (version 3, 512-byte sectors) with its one stream "Workbook". A
// stream under 4096 bytes would belong in the short-sector area, so a small workbook is padded
// to that size instead: zeros after the last EOF are never read.
std::string CompoundFile(std::string stream) {
  constexpr std::uint32_t kEnd = 0xFFFFFFFE, kFree = 0xFFFFFFFF, kFatSect = 0xFFFFFFFD, kDifSect = 0xFFFFFFFC;
  if (stream.size() < 4096) stream.resize(4096, '\0');
  // The size is taken after the padding to 4096 but before the rounding to whole sectors, so the
  // directory entry gives the stream's own length.
  const std::uint32_t streamSize = static_cast<std::uint32_t>(stream.size());
  stream.resize((stream.size() + 511) / 512 * 512, '\0');
  const std::uint32_t dataSectors = static_cast<std::uint32_t>(stream.size() / 512);
  // FAT sectors (128 entries each) must also map themselves, the directory and any DIFAT sectors
  // (127 further FAT locations each, beyond the header's 109).
  std::uint32_t fat = 1, difat = 0;
  // The table's size depends on itself, so it is raised until it fits. With 127 data sectors one
  // FAT sector is not enough: (127 + 1 + 1 + 127) / 128 = 2; the next round, with 2, again gives 2
  // and stops. The count never shrinks, so the loop ends.
  for (;;) {
    const std::uint32_t d = fat > 109 ? (fat - 109 + 126) / 127 : 0;
    const std::uint32_t f = (dataSectors + 1 + fat + d + 127) / 128;
    if (f <= fat && d == difat) break;
    fat = std::max(f, fat);
    difat = d;
  }
  // Sectors are numbered from the one after the header: data, directory, FAT, DIFAT. The return
  // statement must join the pieces in this same order.
  const std::uint32_t dirSector = dataSectors, firstFat = dataSectors + 1, firstDifat = firstFat + fat;
  Biff table;
  // Each data sector's entry names the next one, and the last closes the chain.
  for (std::uint32_t i = 0; i < dataSectors; ++i) table.U32(i + 1 == dataSectors ? kEnd : i + 1);
  table.U32(kEnd);  // the directory's one sector
  for (std::uint32_t i = 0; i < fat; ++i) table.U32(kFatSect);
  for (std::uint32_t i = 0; i < difat; ++i) table.U32(kDifSect);
  while (table.bytes.size() < fat * 512) table.U32(kFree);

  Biff h;
  h.bytes = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(16, '\0');
  // After the version and byte-order marks, sector sizes are given as powers of two: 9 for 512
  // bytes and 6 for the 64-byte short sectors.
  h.U16(0x003E), h.U16(0x0003), h.U16(0xFFFE), h.U16(9), h.U16(6);
  h.bytes += std::string(6, '\0');
  // Gives the FAT size, the directory's place and the 4096-byte limit for short streams; there is
  // no short-sector table, so its start is the end mark and its count zero.
  h.U32(0), h.U32(fat), h.U32(dirSector), h.U32(0), h.U32(4096), h.U32(kEnd), h.U32(0);
  h.U32(difat ? firstDifat : kEnd), h.U32(difat);
  // The 109 slots bring the header to exactly 512 bytes; unused ones are marked free.
  for (std::uint32_t i = 0; i < 109; ++i) h.U32(i < fat ? firstFat + i : kFree);

  Biff dir;
  // Appends one directory entry of 128 bytes, so the four calls below fill the directory's single
  // sector. An entry of type 0 is an unused slot.
  auto entry = [&](const std::u16string& name, unsigned type, std::uint32_t child, std::uint32_t start,
                   std::uint32_t size) {
    Biff e;
    Chars(e, name);
    e.bytes.resize(64, '\0');
    // The name's length is in bytes and includes the closing null: "Workbook" gives (8 + 1) * 2 =
    // 18.
    e.U16(name.empty() ? 0 : static_cast<unsigned>((name.size() + 1) * 2)), e.U8(type), e.U8(type ? 1 : 0);
    e.U32(kFree), e.U32(kFree), e.U32(child);
    e.bytes += std::string(16 + 4 + 16, '\0');
    e.U32(start), e.U32(size), e.U32(0);
    dir.bytes += e.bytes;
  };
  // The root's child is entry 1, the workbook stream, which starts at sector 0. It has no
  // siblings, so no tree has to be balanced.
  entry(u"Root Entry", 5, 1, kEnd, 0);
  entry(u"Workbook", 2, kFree, 0, streamSize);
  entry(u"", 0, kFree, 0, 0);
  entry(u"", 0, kFree, 0, 0);

  Biff difatBytes;
  for (std::uint32_t s = 0; s < difat; ++s) {
    for (std::uint32_t k = 0; k < 127; ++k) {
      // Continues where the header's list stops: the first slot of the first DIFAT sector is FAT
      // sector number 109, counted from 0.
      const std::uint32_t n = 109 + s * 127 + k;
      difatBytes.U32(n < fat ? firstFat + n : kFree);
    }
    // The 128th slot of each sector links to the next DIFAT sector, or ends the chain.
    difatBytes.U32(s + 1 < difat ? firstDifat + s + 1 : kEnd);
  }
  return h.bytes + stream + dir.bytes + table.bytes + difatBytes.bytes;
}

}  // namespace export_detail

namespace export_detail {

// A printed caption as a heading: its text (or the run-time caption it is named for), without the
// colon a caption beside its value ends with.
std::string Heading(const DataReport& def, const Element& e) {
  // A run-time label stored under the element's name takes the place of the designed text. Either
  // is trimmed the same way: " Total: " becomes "Total".
  const auto run = def.labels.find(e.name);
  std::string t = run != def.labels.end() ? run->second : e.text;
  while (!t.empty() && (t.back() == ':' || t.back() == ' ')) t.pop_back();
  while (!t.empty() && t.front() == ' ') t.erase(t.begin());
  return t;
}

// Accepts only visible fixed text. Elements bound to a field or an aggregate, and texts with a "{"
// in them, cannot serve as a heading.
bool Caption(const Element& e) {
  return e.visible && e.field.empty() && e.aggregate == Element::Aggregate::None && !e.text.empty() &&
         (e.kind == ElementKind::Label || e.kind == ElementKind::Memo) && e.text.find('{') == std::string::npos;
}

// The column header's caption above a detail element: the one whose span across the page overlaps it
// most.
std::string HeadingAbove(const DataReport& def, const Element& campo) {
  const Element* melhor = nullptr;
  double sobreposto = 0;
  for (const Band& b : def.frame.bands) {
    if (b.kind != BandKind::ColumnHeader) continue;
    for (const Element& e : b.elements) {
      if (!Caption(e)) continue;
      // The shared width is negative when there is a gap. A caption over 10 to 40 and a field over
      // 30 to 60 share 10.
      const double comum = std::min(e.x + e.w, campo.x + campo.w) - std::max(e.x, campo.x);
      // Starting from zero with a strict comparison, captions that merely touch the field do not
      // count, and on a tie the first one stays.
      if (comum > sobreposto) sobreposto = comum, melhor = &e;
    }
  }
  return melhor ? Heading(def, *melhor) : std::string();
}

// The caption left of a group's element on its line.
std::string HeadingBeside(const DataReport& def, const Band& band, const Element& campo) {
  // Of the captions that end at or before the field's left edge, with 1 unit of tolerance, and
  // overlap it vertically, the one starting furthest right is the nearest and wins.
  const Element* melhor = nullptr;
  for (const Element& e : band.elements)
    if (Caption(e) && e.x + e.w <= campo.x + 1 && e.y < campo.y + campo.h && campo.y < e.y + e.h &&
        (!melhor || e.x > melhor->x))
      melhor = &e;
  return melhor ? Heading(def, *melhor) : std::string();
}

}  // namespace export_detail

std::vector<ExportColumn> ExportColumns(const DataReport& def) {
  std::vector<ExportColumn> cols;
  // A column needs a field of the rows; company fields and aggregates are left out.
  auto bound = [](const Element& e) {
    return !e.field.empty() && !e.companyField && e.aggregate == Element::Aggregate::None &&
           (e.kind == ElementKind::Label || e.kind == ElementKind::Memo);
  };
  if (!def.groups.empty()) {
    // Only the outermost listed group is used, and only the first bound element of its header; it
    // becomes the first column, so each row carries its group's value.
    const Band& cabecalho = def.groups.front().header;
    for (const Element& e : cabecalho.elements)
      if (bound(e)) {
        cols.push_back({e.field, e.format, export_detail::HeadingBeside(def, cabecalho, e)});
        break;
      }
  }
  // Detail columns follow the band's element order, not their position across the page.
  for (const Element& e : def.detail.elements)
    if (bound(e)) cols.push_back({e.field, e.format, export_detail::HeadingAbove(def, e)});
  return cols;
}

void WriteCsv(const DataReport& def, const IRowSource& rows, const std::string& fileName) {
  using export_detail::Quoted;
  const auto cols = ExportColumns(def);
  // Written to the file as the rows are read, a block at a time: the file is never held whole.
  qv::text::GravaArquivoPor(fileName, [&](const std::filesystem::path& temporario) {
    // The deleter closes the file if anything below throws.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(temporario.c_str(), "wb"), &std::fclose);
    if (!f) throw qv::text::ErroGravacao(fileName, "o arquivo não pôde ser criado");
    std::string out;
    const auto grava = [&] {
      // A short write counts as a failure. The buffer is emptied afterwards, so no block is
      // written twice.
      if (!out.empty() && std::fwrite(out.data(), 1, out.size(), f.get()) != out.size())
        throw qv::text::ErroGravacao(fileName, "o arquivo não pôde ser gravado");
      out.clear();
    };
    for (const auto& c : cols) out += Quoted(c.Heading()) + ";";
    out += "\r\n";
    for (int r = 0; r < rows.Count(); ++r) {
      // Values are written as the report shows them, masks included, and a ";" follows the last
      // column too.
      for (const auto& c : cols) out += Quoted(FormatValue(rows.At(r, c.field), c.format)) + ";";
      out += "\r\n";
      if (out.size() >= (1u << 16)) grava();
    }
    grava();
    // Ownership is released first so the deleter does not close the file again. The result is
    // checked because data still buffered by the C library may fail only at this point.
    if (std::fclose(f.release()) != 0) throw qv::text::ErroGravacao(fileName, "o arquivo não pôde ser gravado");
  });
}

void WriteXlsx(const DataReport& def, const IRowSource& rows, const std::string& fileName) {
  // The empty name makes the sheet "Sheet1".
  WriteXlsxSheets({{"", ExportColumns(def), &rows}}, fileName);
}

namespace export_detail {

// Text as XML character data (`attribute`: inside double quotes). Characters XML cannot carry are
// written as Excel's _xHHHH_ escapes.
void AppendXml(std::string& out, std::string_view text, bool attribute = false) {
  for (const char c : text) {
    // Through the unsigned cast, UTF-8 bytes from 0x80 up are not taken for control characters and
    // pass unchanged. A byte 0x01 becomes "_x0001_", which with its null fills the 8-byte buffer.
    const auto u = static_cast<unsigned char>(c);
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (attribute && c == '"') out += "&quot;";
    else if (u < 0x20 && c != '\t' && c != '\n' && c != '\r') {
      char esc[8];
      std::snprintf(esc, sizeof esc, "_x%04X_", u);
      out += esc;
    } else {
      out += c;
    }
  }
}

// A1-style reference of a 0-based row and column.
std::string CellRef(std::size_t row, std::size_t col) {
  std::string letters;
  // Column letters have no zero digit, hence the c - 1 in each step. Column 27 starts with c = 28
  // and gives B, then c = 1 gives A: "AB".
  for (std::size_t c = col + 1; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row + 1);
}

// A number as the shortest text that reads back the same, whatever the locale.
std::string NumberText(double v) {
  char buf[32];
  // The shortest form of a double needs fewer than 32 characters, so the buffer is large enough.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Excel's serial day of an ISO date or date-time (days from 1899-12-30, the time as the fraction).
double SerialDay(const std::string& iso) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0;
  // A date without a time matches only the first three fields and leaves the hours and minutes at
  // zero.
  std::sscanf(iso.c_str(), "%d-%d-%dT%d:%d", &y, &mo, &d, &h, &mi);
  double sec = 0;
  // Seconds are read apart from the rest so a fraction is kept. 2024-01-01T06:00:00 gives
  // 45292.25.
  if (iso.size() >= 19) sec = qv::text::LeNumeroInicio(std::string_view(iso).substr(17)).value_or(0.0);
  return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate(y, mo, d))) + (h * 3600.0 + mi * 60.0 + sec) / 86400.0;
}

// Excel's rule for a worksheet name: 1 to 31 characters, none of []:*?/\, no apostrophe at either
// end, and not another sheet's name in any case.
bool ValidSheetName(const std::string& name, const std::vector<std::string>& taken) {
  const QString q = QString::fromStdString(name);
  // Length is measured in UTF-16 units, not in the bytes of the UTF-8 text.
  if (q.isEmpty() || q.size() > 31 || q.startsWith('\'') || q.endsWith('\'')) return false;
  for (const QChar c : q)
    if (QStringLiteral("[]:*?/\\").contains(c)) return false;
  for (const std::string& t : taken)
    if (QString::fromStdString(t).compare(q, Qt::CaseInsensitive) == 0) return false;
  return true;
}

// An Office Open XML workbook written part by part into its zip file: each sheet's rows go to the
// file as they are read, and only the distinct texts (the shared strings) and the number formats
// are held until the end.
class XlsxWriter {
 public:
  // `path` is the file being written, while `fileName` serves only the error messages.
  XlsxWriter(const std::string& path, const std::string& fileName) : fileName_(fileName) {
    zip_ = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (!zip_) throw qv::text::ErroGravacao(fileName, "a planilha não pôde ser criada");
  }
  ~XlsxWriter() {
    // Reached with an open zip only when Finish did not get to its end; this frees the handle, and
    // the result is of no use by then.
    if (zip_) zipClose(zip_, nullptr);
  }

  // Writes one worksheet part and, through Text and Style, records the strings and formats its
  // cells use. It must run for all sheets before Finish, with an `index` equal to the sheet's
  // place in the names given there, and needs a row source.
  void Sheet(const XlsxSheet& s, std::size_t index, bool active) {
    const auto& cols = s.columns;
    const int count = s.rows->Count();
    std::vector<std::size_t> widths(cols.size());
    if (s.fitColumns) {
      // The columns come before the rows in the sheet: their widths are read in a pass of their own.
      auto fit = [&](std::size_t c, const std::string& text) {
        widths[c] = std::max(widths[c], static_cast<std::size_t>(QString::fromStdString(text).size()));
      };
      for (std::size_t c = 0; c < cols.size(); ++c) fit(c, cols[c].Heading());
      for (int r = 0; r < count; ++r)
        for (std::size_t c = 0; c < cols.size(); ++c) {
          const Value v = s.rows->At(r, cols[c].field);
          // Widths are measured on the masked text, as the cell will show it, not on the stored
          // value.
          if (!v.IsNull()) fit(c, FormatValue(v, cols[c].format));
        }
    }
    Open("xl/worksheets/sheet" + std::to_string(index + 1) + ".xml");
    out_ += kHead;
    out_ += "<worksheet xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRel + "\"><dimension ref=\"";
    // The caption row shifts the last row by one: 5 records and 3 columns give A1:C6.
    out_ += cols.empty() ? "A1" : "A1:" + CellRef(static_cast<std::size_t>(count), cols.size() - 1);
    out_ += std::string("\"/><sheetViews><sheetView ") + (active ? "tabSelected=\"1\" " : "") +
            "workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    // The longest text in characters, with a little room, bounded as Excel bounds a column.
    if (s.fitColumns && !cols.empty()) {
      out_ += "<cols>";
      for (std::size_t c = 0; c < cols.size(); ++c)
        out_ += "<col min=\"" + std::to_string(c + 1) + "\" max=\"" + std::to_string(c + 1) + "\" width=\"" +
                NumberText(std::min<double>(255, static_cast<double>(widths[c]) + 2)) + "\" customWidth=\"1\"/>";
      out_ += "</cols>";
    }
    out_ += "<sheetData>";
    if (!cols.empty()) {
      out_ += "<row r=\"1\">";
      for (std::size_t c = 0; c < cols.size(); ++c) Text(0, c, cols[c].Heading(), bold_);
      out_ += "</row>";
    }
    for (int r = 0; r < count; ++r) {
      // Row 0 holds the captions, so record 0 has index 1 and is written as r="2".
      const auto row = static_cast<std::size_t>(r) + 1;
      out_ += "<row r=\"" + std::to_string(row + 1) + "\">";
      for (std::size_t c = 0; c < cols.size(); ++c) {
        const Value v = s.rows->At(r, cols[c].field);
        switch (v.kind) {
          case Value::Kind::Null:
            break;
          case Value::Kind::Number:
            Number(row, c, v.number, Style(ExcelFormat(cols[c].format, false)));
            break;
          case Value::Kind::Date:
          case Value::Kind::DateTime: {
            // ExcelFormat falls back to a date alone when there is no mask, so a date-time gets a
            // mask with the time here.
            const bool semMascara = cols[c].format.empty() && v.kind == Value::Kind::DateTime;
            Number(row, c, SerialDay(v.text), Style(ExcelFormat(semMascara ? "dd/mm/yyyy hh:nn:ss" : cols[c].format, true)));
            break;
          }
          case Value::Kind::Text:
            Text(row, c, FormatValue(v, cols[c].format), cols[c].format == "@" ? Style("@") : 0);
            break;
        }
      }
      out_ += "</row>";
      // Large sheets leave memory as they are written; the part stays open between blocks.
      if (out_.size() >= (1u << 16)) Flush();
    }
    out_ += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
            "footer=\"0.3\"/></worksheet>";
    Close();
  }

  // The parts that name the sheets, the texts and the formats, and the zip's end.
  void Finish(const std::vector<std::string>& names, std::size_t active) {
    Open("xl/sharedStrings.xml");
    out_ += kHead;
    out_ += "<sst xmlns=\"" + std::string(kMain) + "\" count=\"" + std::to_string(uses_) + "\" uniqueCount=\"" +
            std::to_string(order_.size()) + "\">";
    for (const std::string* t : order_) {
      // XML readers may drop outer spaces unless told to keep them, so texts with blanks at the
      // ends or line breaks are marked.
      const bool keep = !t->empty() && (t->front() == ' ' || t->back() == ' ' || t->front() == '\t' ||
                                        t->back() == '\t' || t->find('\n') != std::string::npos);
      out_ += keep ? "<si><t xml:space=\"preserve\">" : "<si><t>";
      AppendXml(out_, *t);
      out_ += "</t></si>";
      if (out_.size() >= (1u << 16)) Flush();
    }
    out_ += "</sst>";
    Close();

    Open("xl/styles.xml");
    out_ += kHead;
    out_ += "<styleSheet xmlns=\"" + std::string(kMain) + "\">";
    // The declared count has to match the elements written. The difference counts only the
    // workbook's own formats, just as the loop skips "@" with its built-in number 49.
    if (nextFormat_ > 164) {
      out_ += "<numFmts count=\"" + std::to_string(nextFormat_ - 164) + "\">";
      for (const auto& [code, xf] : formats_) {
        const int id = xfs_[static_cast<std::size_t>(xf)].first;
        if (id < 164) continue;
        out_ += "<numFmt numFmtId=\"" + std::to_string(id) + "\" formatCode=\"";
        AppendXml(out_, code, true);
        out_ += "\"/>";
      }
      out_ += "</numFmts>";
    }
    out_ += "<fonts count=\"2\"><font><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font>"
            "<font><b/><sz val=\"11\"/><name val=\"Calibri\"/><family val=\"2\"/></font></fonts>"
            "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill><fill><patternFill "
            "patternType=\"gray125\"/></fill></fills><borders count=\"1\"><border><left/><right/><top/><bottom/>"
            "<diagonal/></border></borders><cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" "
            "borderId=\"0\"/></cellStyleXfs><cellXfs count=\"" + std::to_string(xfs_.size()) + "\">";
    // A cell's s attribute is a position in this list, so the order of xfs_ must be kept.
    for (const auto& [numFmt, font] : xfs_)
      out_ += "<xf numFmtId=\"" + std::to_string(numFmt) + "\" fontId=\"" + std::to_string(font) +
              "\" fillId=\"0\" borderId=\"0\" xfId=\"0\"" + (numFmt ? " applyNumberFormat=\"1\"" : "") +
              (font ? " applyFont=\"1\"" : "") + "/>";
    out_ += "</cellXfs><cellStyles count=\"1\"><cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
            "<dxfs count=\"0\"/><tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" "
            "defaultPivotStyle=\"PivotStyleLight16\"/></styleSheet>";
    Close();

    Open("xl/workbook.xml");
    out_ += kHead;
    // The first sheet is active by default, so the attribute is left out for it.
    out_ += "<workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRel + "\"><bookViews><workbookView " +
            (active ? "activeTab=\"" + std::to_string(active) + "\" " : std::string()) +
            "/></bookViews><sheets>";
    for (std::size_t i = 0; i < names.size(); ++i) {
      out_ += "<sheet name=\"";
      AppendXml(out_, names[i], true);
      // The relationship id ties this entry to the worksheet part listed under the same id in
      // workbook.xml.rels.
      out_ += "\" sheetId=\"" + std::to_string(i + 1) + "\" r:id=\"rId" + std::to_string(i + 1) + "\"/>";
    }
    out_ += "</sheets><calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/></workbook>";
    Close();

    const std::string pkg = "http://schemas.openxmlformats.org/package/2006/relationships";
    const std::string doc = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    Open("xl/_rels/workbook.xml.rels");
    out_ += kHead;
    out_ += "<Relationships xmlns=\"" + pkg + "\">";
    for (std::size_t i = 0; i < names.size(); ++i)
      out_ += "<Relationship Id=\"rId" + std::to_string(i + 1) + "\" Type=\"" + doc +
              "worksheet\" Target=\"worksheets/sheet" + std::to_string(i + 1) + ".xml\"/>";
    // The ids go on after those of the sheets: with two sheets, styles are rId3 and shared strings
    // rId4.
    out_ += "<Relationship Id=\"rId" + std::to_string(names.size() + 1) + "\" Type=\"" + doc +
            "styles\" Target=\"styles.xml\"/><Relationship Id=\"rId" + std::to_string(names.size() + 2) +
            "\" Type=\"" + doc + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>";
    Close();

    Open("_rels/.rels");
    out_ += kHead;
    out_ += "<Relationships xmlns=\"" + pkg + "\"><Relationship Id=\"rId1\" Type=\"" + doc +
            "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    Close();

    const std::string ct = "application/vnd.openxmlformats-officedocument.spreadsheetml.";
    // Each part written above needs its content type here, or Excel will not recognise it.
    Open("[Content_Types].xml");
    out_ += kHead;
    out_ += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"><Default Extension=\"rels\" "
            "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/><Default Extension=\"xml\" "
            "ContentType=\"application/xml\"/><Override PartName=\"/xl/workbook.xml\" ContentType=\"" + ct +
            "sheet.main+xml\"/>";
    for (std::size_t i = 0; i < names.size(); ++i)
      out_ += "<Override PartName=\"/xl/worksheets/sheet" + std::to_string(i + 1) + ".xml\" ContentType=\"" + ct +
              "worksheet+xml\"/>";
    out_ += "<Override PartName=\"/xl/styles.xml\" ContentType=\"" + ct + "styles+xml\"/><Override "
            "PartName=\"/xl/sharedStrings.xml\" ContentType=\"" + ct + "sharedStrings+xml\"/></Types>";
    Close();

    // Closing writes the zip's directory, so it can still fail. The handle is cleared before the
    // result is tested, so the destructor does not close it a second time.
    const int closed = zipClose(zip_, nullptr);
    zip_ = nullptr;
    if (closed != ZIP_OK) throw qv::text::ErroGravacao(fileName_, "a planilha não pôde ser gravada");
  }

 private:
  static constexpr const char* kHead = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  static constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  static constexpr const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

  // Starts a part in the zip. Only one can be open at a time, so each Open is paired with a Close
  // before the next.
  void Open(const std::string& part) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;  // a fixed date: the same rows give the same file
    info.tmz_date.tm_mday = 1;
    if (zipOpenNewFileInZip64(zip_, part.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 1) != ZIP_OK)
      throw qv::text::ErroGravacao(fileName_, "a planilha não pôde ser gravada");
  }
  void Flush() {
    if (!out_.empty() &&
        zipWriteInFileInZip(zip_, out_.data(), static_cast<unsigned>(out_.size())) != ZIP_OK)
      throw qv::text::ErroGravacao(fileName_, "a planilha não pôde ser gravada");
    out_.clear();
  }
  void Close() {
    // What is still in the buffer belongs to this part and must go out before the part ends.
    Flush();
    if (zipCloseFileInZip(zip_) != ZIP_OK) throw qv::text::ErroGravacao(fileName_, "a planilha não pôde ser gravada");
  }

  // The cell format of an Excel number format code (none: the default one); "@" is Excel's own text format.
  int Style(const std::string& code) {
    if (code.empty()) return 0;
    // Each code gets its number format and its cell format once, the first time a cell shows it.
    auto [it, novo] = formats_.try_emplace(code, 0);
    if (novo) {
      // The first own code takes format 164 and cell format 2, after the two fixed ones. "@" adds
      // a cell format without using up a number.
      xfs_.emplace_back(code == "@" ? 49 : nextFormat_++, 0);
      it->second = static_cast<int>(xfs_.size()) - 1;
    }
    return it->second;
  }
  void Number(std::size_t row, std::size_t col, double v, int style) {
    out_ += "<c r=\"" + CellRef(row, col) + "\"" + (style ? " s=\"" + std::to_string(style) + "\"" : "") + "><v>" +
            NumberText(v) + "</v></c>";
  }
  void Text(std::size_t row, std::size_t col, const std::string& text, int style) {
    // A new text gets the next index, and a repeated one returns the index it already has.
    auto [it, novo] = strings_.try_emplace(text, static_cast<int>(order_.size()));
    // The pointer stays valid as the table grows, since an unordered_map never moves its keys;
    // each text is thus held once.
    if (novo) order_.push_back(&it->first);
    ++uses_;
    out_ += "<c r=\"" + CellRef(row, col) + "\"" + (style ? " s=\"" + std::to_string(style) + "\"" : "") +
            " t=\"s\"><v>" + std::to_string(it->second) + "</v></c>";
  }

  std::string fileName_;
  zipFile zip_ = nullptr;
  // XML of the open part that has not been handed to the zip yet.
  std::string out_;
  std::unordered_map<std::string, int> strings_;
  // The distinct texts in index order, pointing at the keys of strings_, from which nothing may be
  // erased.
  std::vector<const std::string*> order_;
  // Counts text cells, captions included, with repeats.
  std::size_t uses_ = 0;
  // Code "" is never stored: Style answers it with the default format 0.
  std::map<std::string, int> formats_;  // format code -> its cell format (its index in xfs_)
  int nextFormat_ = 164;                // the first id of a workbook's own formats
  // Cell formats: (number format id, font); 0 the default, 1 the bold field names.
  std::vector<std::pair<int, int>> xfs_{{0, 0}, {0, 1}};
  const int bold_ = 1;
};

}  // namespace export_detail

void WriteXlsxSheets(const std::vector<XlsxSheet>& sheets, const std::string& fileName) {
  // A name Excel refuses is refused before anything is written.
  std::vector<std::string> names;
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string name = sheets[i].name.empty() ? "Sheet" + std::to_string(i + 1) : sheets[i].name;
    if (!export_detail::ValidSheetName(name, names))
      throw qv::text::ErroGravacao(fileName, "a aba \"" + sheets[i].name + "\" não pôde ser criada");
    // The resolved name is kept, so an unnamed second sheet also clashes with one explicitly
    // called "Sheet2".
    names.push_back(name);
  }
  std::size_t active = 0;
  // The last sheet marked wins, so just one tab is selected even if several are marked.
  for (std::size_t i = 0; i < sheets.size(); ++i)
    if (sheets[i].active) active = i;
  qv::text::GravaArquivoPor(fileName, [&](const std::filesystem::path& temporario) {
    // The book lives only inside this call, so the zip is closed before the temporary file is
    // handed back to GravaArquivoPor.
    export_detail::XlsxWriter book(temporario.string(), fileName);
    for (std::size_t i = 0; i < sheets.size(); ++i) book.Sheet(sheets[i], i, i == active);
    book.Finish(names, active);
  });
}

void WriteXlsSheets(const std::vector<XlsxSheet>& sheets, const std::string& fileName) {
  export_detail::Save(fileName, export_detail::CompoundFile(export_detail::Workbook(sheets, fileName)));
}

std::string PlainText(const Report& laidOut) {
  // Wraps the finished report as a page source, so both kinds of input share one implementation.
  LaidPages pages(laidOut);
  return PlainText(pages);
}

void WriteTxt(const Report& laidOut, const std::string& fileName) { export_detail::Save(fileName, PlainText(laidOut)); }

void WriteRtf(const Report& laidOut, const std::string& fileName) {
  LaidPages pages(laidOut);
  WriteRtf(pages, fileName);
}

std::string PlainText(PageSource& laidOut) {
  std::string out;
  for (const auto& page : export_detail::PageLines(laidOut)) {
    for (const auto& line : page) out += line + "\r\n";
    // A form feed ends each page, the last one included.
    out += "\f";
  }
  return out;
}

void WriteTxt(PageSource& laidOut, const std::string& fileName) { export_detail::Save(fileName, PlainText(laidOut)); }

void WriteRtf(PageSource& laidOut, const std::string& fileName) {
  // The font size is in half-points, so \fs16 is 8 pt.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16\n";
  const auto pages = export_detail::PageLines(laidOut);
  for (std::size_t p = 0; p < pages.size(); ++p) {
    // The break goes before each page but the first, so no blank page follows the last.
    if (p > 0) out += "\\page\n";
    for (const auto& line : pages[p]) {
      const QString q = QString::fromStdString(line);
      for (QChar c : q) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}')
          out += std::string("\\") + static_cast<char>(u);
        else if (u < 0x80)
          out += static_cast<char>(u);
        else
          out += "\\u" + std::to_string(static_cast<short>(u)) + "?";
      }
      out += "\\par\n";
    }
  }
  export_detail::Save(fileName, out + "}");
}

}  // namespace report
