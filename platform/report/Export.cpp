#include "platform/report/Export.h"

#include "platform/report/DisplayFormat.h"
#include "platform/report/ReportRenderer.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Numero.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

namespace report {

namespace export_detail {

void Save(const std::string& fileName, const std::string& bytes) { qv::text::GravaArquivo(fileName, bytes); }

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
    for (std::size_t p = out.find("nn"); p != std::string::npos; p = out.find("nn")) out.replace(p, 2, "mm");
    return out;
  }
  std::string out;
  for (char c : mask) {
    if (c == '$') {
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
std::vector<std::vector<std::string>> PageLines(const Report& r) {
  const auto pages = Paginate(r);
  const int count = static_cast<int>(pages.size());
  std::vector<std::vector<std::string>> out;
  for (int i = 0; i < count; ++i) {
    out.emplace_back();
    for (const PlacedBand& pb : pages[static_cast<std::size_t>(i)].bands) {
      std::vector<const Element*> texts;
      for (const Element& e : pb.band->elements)
        if (e.visible && (e.kind == ElementKind::Label || e.kind == ElementKind::Memo)) texts.push_back(&e);
      std::stable_sort(texts.begin(), texts.end(), [](const Element* a, const Element* b) { return a->x < b->x; });
      std::string line;
      for (const Element* e : texts) {
        std::string t = PageText(e->text, PageNumber(r, i + 1), count);
        std::replace(t.begin(), t.end(), '\n', ' ');
        t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
        if (t.find_first_not_of(' ') == std::string::npos) continue;
        line += (line.empty() ? "" : "  ") + t;
      }
      if (!line.empty()) out.back().push_back(line);
    }
  }
  return out;
}

}  // namespace export_detail

std::vector<ExportColumn> ExportColumns(const DataReport& def) {
  std::vector<ExportColumn> cols;
  auto bound = [](const Element& e) {
    return !e.field.empty() && !e.companyField && e.aggregate == Element::Aggregate::None &&
           (e.kind == ElementKind::Label || e.kind == ElementKind::Memo);
  };
  if (!def.groups.empty())
    for (const Element& e : def.groups.front().header.elements)
      if (bound(e)) {
        cols.push_back({e.field, e.format});
        break;
      }
  for (const Element& e : def.detail.elements)
    if (bound(e)) cols.push_back({e.field, e.format});
  return cols;
}

void WriteCsv(const DataReport& def, const IRowSource& rows, const std::string& fileName) {
  using export_detail::Quoted;
  const auto cols = ExportColumns(def);
  std::string out;
  for (const auto& c : cols) out += Quoted(c.field) + ";";
  out += "\r\n";
  for (int r = 0; r < rows.Count(); ++r) {
    for (const auto& c : cols) out += Quoted(FormatValue(rows.At(r, c.field), c.format)) + ";";
    out += "\r\n";
  }
  export_detail::Save(fileName, out);
}

void WriteXlsx(const DataReport& def, const IRowSource& rows, const std::string& fileName) {
  WriteXlsxSheets({{"", ExportColumns(def), &rows}}, fileName);
}

void WriteXlsxSheets(const std::vector<XlsxSheet>& sheets, const std::string& fileName) {
  qv::text::GravaArquivoPor(fileName, [&](const std::filesystem::path& temporario) {
    lxw_workbook* book = workbook_new(temporario.c_str());
    if (!book) throw qv::text::ErroGravacao(fileName, "a planilha não pôde ser criada");
    lxw_format* bold = workbook_add_format(book);
    format_set_bold(bold);
    std::map<std::string, lxw_format*> formats;
    auto format = [&](const std::string& mask, bool date) -> lxw_format* {
      const std::string code = export_detail::ExcelFormat(mask, date);
      if (code.empty()) return nullptr;
      auto& f = formats[code];
      if (!f) {
        f = workbook_add_format(book);
        format_set_num_format(f, code.c_str());
      }
      return f;
    };
    for (const auto& s : sheets) {
      lxw_worksheet* sheet = workbook_add_worksheet(book, s.name.empty() ? nullptr : s.name.c_str());
      if (!sheet) {
        workbook_close(book);
        throw qv::text::ErroGravacao(fileName, "a aba \"" + s.name + "\" não pôde ser criada");
      }
      const auto& cols = s.columns;
      for (std::size_t c = 0; c < cols.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), cols[c].field.c_str(), bold);
      for (int r = 0; r < s.rows->Count(); ++r) {
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (std::size_t c = 0; c < cols.size(); ++c) {
          const auto col = static_cast<lxw_col_t>(c);
          const Value v = s.rows->At(r, cols[c].field);
          switch (v.kind) {
            case Value::Kind::Null:
              break;
            case Value::Kind::Number:
              worksheet_write_number(sheet, row, col, v.number, format(cols[c].format, false));
              break;
            case Value::Kind::Date:
            case Value::Kind::DateTime: {
              lxw_datetime dt{};
              std::sscanf(v.text.c_str(), "%d-%d-%dT%d:%d", &dt.year, &dt.month, &dt.day, &dt.hour, &dt.min);
              if (v.text.size() >= 19)
                dt.sec = qv::text::LeNumeroInicio(std::string_view(v.text).substr(17)).value_or(0.0);
              const bool semMascara = cols[c].format.empty() && v.kind == Value::Kind::DateTime;
              worksheet_write_datetime(sheet, row, col, &dt,
                                       format(semMascara ? "dd/mm/yyyy hh:nn:ss" : cols[c].format, true));
              break;
            }
            case Value::Kind::Text:
              worksheet_write_string(sheet, row, col, FormatValue(v, cols[c].format).c_str(), nullptr);
              break;
          }
        }
      }
    }
    if (workbook_close(book) != LXW_NO_ERROR)
      throw qv::text::ErroGravacao(fileName, "a planilha não pôde ser gravada");
  });
}

std::string PlainText(const Report& laidOut) {
  std::string out;
  for (const auto& page : export_detail::PageLines(laidOut)) {
    for (const auto& line : page) out += line + "\r\n";
    out += "\f";
  }
  return out;
}

void WriteTxt(const Report& laidOut, const std::string& fileName) { export_detail::Save(fileName, PlainText(laidOut)); }

void WriteRtf(const Report& laidOut, const std::string& fileName) {
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs16\n";
  const auto pages = export_detail::PageLines(laidOut);
  for (std::size_t p = 0; p < pages.size(); ++p) {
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
