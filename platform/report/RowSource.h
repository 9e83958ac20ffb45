#pragma once

// The rows a data-bound report prints: a small read-only interface, so the renderer needs no
// dataset of the program. Values carry their kind, so display masks format numbers and dates
// themselves.
#include <cstdint>
#include <string>
#include <vector>

namespace report {

struct Value {
  enum class Kind : std::uint8_t { Null, Text, Number, Date, DateTime };
  Kind kind = Kind::Null;
  std::string text;  // Text; Date "yyyy-mm-dd"; DateTime "yyyy-mm-ddThh:mm:ss"
  double number = 0;

  static Value Text(std::string t) { return {Kind::Text, std::move(t), 0}; }
  static Value Number(double n) { return {Kind::Number, {}, n}; }
  static Value Date(std::string iso) { return {Kind::Date, std::move(iso), 0}; }
  static Value DateTime(std::string iso) { return {Kind::DateTime, std::move(iso), 0}; }
  bool IsNull() const { return kind == Kind::Null || (kind == Kind::Text && text.empty()); }
  // The text groups compare and exports write when no mask applies.
  std::string Plain() const;
};

class IRowSource {
 public:
  virtual ~IRowSource() = default;
  virtual int Count() const = 0;
  // Null for a field the source does not have.
  virtual Value At(int row, const std::string& field) const = 0;
  // Where a field's values are kept, for Cell: a layout finds its fields once, not on every row;
  // -1 when the source does not have the field or keeps no values to read in place.
  virtual int Column(const std::string& field) const { return -1; }
  // The value read where it is kept, with no copy; null out of range.
  virtual const Value* Cell(int row, int column) const { return nullptr; }
  // For a source that keeps its values in another form and has no Cell: the value at a Column written
  // into `out`, whose text keeps its room from the value before (a layout reads every row through one
  // value). False when the source reads no values so (At then).
  virtual bool Read(int row, int column, Value& out) const { return false; }
  // False while rows may still come after Count() (an answer still arriving): a layout then goes as
  // far as the rows there decide and waits for the rest.
  virtual bool Complete() const { return true; }
};

// Rows held in memory.
class TableSource : public IRowSource {
 public:
  explicit TableSource(std::vector<std::string> fields) : fields_(std::move(fields)) {}
  void Add(std::vector<Value> row) { rows_.push_back(std::move(row)); }
  int Count() const override { return static_cast<int>(rows_.size()); }
  Value At(int row, const std::string& field) const override;
  int Column(const std::string& field) const override;
  const Value* Cell(int row, int column) const override;

 private:
  std::vector<std::string> fields_;
  std::vector<std::vector<Value>> rows_;
};

}  // namespace report
