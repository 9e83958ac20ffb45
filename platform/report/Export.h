#pragma once

// Exports of a data-bound report. CSV and XLSX write the data, not the pages: a column for the
// first data field of the outermost group header (when there are groups) and one for each data
// field of the detail band, one line per record, values as the report prints them (XLSX keeps
// numbers and dates typed). TXT and RTF write the laid-out pages as text. Each raises
// std::runtime_error when the file cannot be written.
#include "platform/report/DataReport.h"
#include "platform/report/ReportRenderer.h"

#include <string>
#include <vector>

namespace report {

struct ExportColumn {
  std::string field;
  std::string format;
  std::string caption;  // the column's heading as the report prints it; empty: the field's name
  const std::string& Heading() const { return caption.empty() ? field : caption; }
};
// The report's columns, each headed as the printed report heads it: a detail field by the column
// header's text above it, a group's field by the text left of it on its line.
std::vector<ExportColumn> ExportColumns(const DataReport& def);

// UTF-8; every value quoted (inner quotes doubled, carriage returns dropped) and followed by ";".
void WriteCsv(const DataReport& def, const IRowSource& rows, const std::string& fileName);
void WriteXlsx(const DataReport& def, const IRowSource& rows, const std::string& fileName);
// A workbook of several worksheets, in order: each its columns' headings in row 1 and one row per record.
// An empty name takes the writer's default ("Sheet1", ...).
struct XlsxSheet {
  std::string name;
  std::vector<ExportColumn> columns;
  const IRowSource* rows = nullptr;
  bool active = false;  // the sheet the workbook opens on (the first when none is)
  bool fitColumns = false;  // each column as wide as its longest text (header included)
};
// A column whose format is "@" is stored as text, so codes such as "5102" or "00" keep their digits.
void WriteXlsxSheets(const std::vector<XlsxSheet>& sheets, const std::string& fileName);
// The same workbook as an Excel 97-2003 file (.xls): at most 65536 rows and 256 columns a sheet.
void WriteXlsSheets(const std::vector<XlsxSheet>& sheets, const std::string& fileName);
// The visible texts of each band on one line, left to right; pages end with a form feed.
std::string PlainText(const Report& laidOut);
void WriteTxt(const Report& laidOut, const std::string& fileName);
void WriteRtf(const Report& laidOut, const std::string& fileName);
// The same from pages laid out elsewhere (a streamed report's).
std::string PlainText(PageSource& laidOut);
void WriteTxt(PageSource& laidOut, const std::string& fileName);
void WriteRtf(PageSource& laidOut, const std::string& fileName);

}  // namespace report
