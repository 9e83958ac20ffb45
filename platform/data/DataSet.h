#pragma once
// DataSet: the in-memory table that stands in for the old client datasets and memory tables:
// typed fields, rows, a cursor with browse/edit/insert states, filter, sort, aggregates, clone,
// observers for grids and its own XML file form (the cached auxiliary tables).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/data/FieldType.h"
#include "platform/data/Variant.h"

namespace qv::data {

// Misuse of a dataset (unknown field, wrong state, value of the wrong type, unreadable file).
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text set on a field whose size it exceeds (never cut: refused with this).
class TextoLongoDemais : public DataError {
 public:
  using DataError::DataError;
};

// The refusal of a text longer than its field: "O campo 'Nome' aceita no máximo 80 caracteres; o
// valor informado tem 95." Shared by the dataset and the windows that check their boxes first.
std::string MensagemTextoLongo(std::string_view campo, int maximo, std::size_t informado);

enum class FieldKind { Data, Calculated, Internal };
enum class DataSetState { dsInactive, dsBrowse, dsEdit, dsInsert };

struct FieldDef {
  std::string Name;
  TFieldType DataType = ftString;
  int Size = 0;  // characters for ftString; 0 elsewhere
  bool Required = false;
  FieldKind Kind = FieldKind::Data;
};

class DataSet;

// A field of an active dataset; its value is the current record's.
class Field {
 public:
  const std::string& FieldName() const { return def_.Name; }
  TFieldType DataType() const { return def_.DataType; }
  int Size() const { return def_.Size; }
  bool Required() const { return def_.Required; }
  FieldKind Kind() const { return def_.Kind; }
  int Index() const { return index_; }
  const FieldDef& Def() const { return def_; }

  // Presentation, used by editors and grids.
  std::string DisplayLabel;  // defaults to the field name
  std::string EditMask;
  std::string DisplayFormat;
  bool Currency = false;
  // Decimals a money value is shown with where it keeps more than the cent (a unit price); 0: two.
  int Decimais = 0;
  bool SimNao = false;  // an "S"/"N" flag, shown "Sim"/"Não"
  int Tag = 0;  // 99 marks a field required on screen
  bool Visible = true;

  Variant Value() const;
  // Converts to the field's type. Throws DataError when the dataset is not in edit or insert
  // state, when the value does not fit the type, or when a text is longer than Size code points
  // (refused, never cut: the message names the field by its DisplayLabel).
  void SetValue(const Variant& v);
  void Clear() { SetValue(Variant::Null()); }
  bool IsNull() const { return Value().IsEmptyOrNull(); }

  // The old run-time's readers: Null reads as "", 0, false or the zero date.
  std::string AsString() const;
  std::int64_t AsInteger() const;
  double AsFloat() const;
  qv::data::Currency AsCurrency() const;
  bool AsBoolean() const;
  Date AsDate() const;
  DateTime AsDateTime() const;
  void SetAsString(std::string_view texto);

 private:
  friend class DataSet;
  Field(DataSet* ds, FieldDef def, int index);
  DataSet* ds_;
  FieldDef def_;
  int index_;
};

// Read-only view of one row, handed to filter predicates.
class Registro {
 public:
  Variant operator[](std::string_view campo) const;
  // Whether the row's dataset has the field (a rule set before an answer's columns arrive asks).
  bool Tem(std::string_view campo) const;
  const Variant& Valor(int indice) const { return (*linha_)[static_cast<std::size_t>(indice)]; }

 private:
  friend class DataSet;
  Registro(const DataSet* ds, const std::vector<Variant>* linha) : ds_(ds), linha_(linha) {}
  const DataSet* ds_;
  const std::vector<Variant>* linha_;
};

// Grids and bound editors follow the dataset through this interface.
class DataSetObserver {
 public:
  virtual ~DataSetObserver() = default;
  virtual void DataSetChanged(DataSet&) {}        // rows, order, filter or structure changed
  // The current row, edited, was stored where it stood: the same rows in the same order. An
  // observer that keeps a copy of the rows can refresh that one alone.
  virtual void RecordPosted(DataSet& ds) { DataSetChanged(ds); }
  virtual void RecordChanged(DataSet&, int) {}    // a field of the record being edited changed
  virtual void StateChanged(DataSet&) {}
  virtual void Scrolled(DataSet&) {}
};

struct LocateOptions {
  bool CaseInsensitive = false;
  bool PartialKey = false;  // text values match by prefix
};

// A dataset's stored rows, shared with the pictures of them taken for a report (DataSet::Retrato):
// they are read where they are kept, and a change of the rows while a picture still holds them makes
// the dataset a copy of its own first, so the picture stays as it was taken. Emptied, they start anew
// with nothing copied. Only the writing members copy: reading goes through the const ones.
class LinhasGuardadas {
 public:
  using Linha = std::vector<Variant>;
  using Linhas = std::vector<Linha>;
  LinhasGuardadas() : linhas_(std::make_shared<Linhas>()) {}
  LinhasGuardadas(LinhasGuardadas&& o) noexcept : linhas_(std::exchange(o.linhas_, std::make_shared<Linhas>())) {}
  LinhasGuardadas& operator=(LinhasGuardadas&& o) noexcept {
    std::swap(linhas_, o.linhas_);
    o.clear();
    return *this;
  }
  LinhasGuardadas(const LinhasGuardadas&) = delete;
  LinhasGuardadas& operator=(const LinhasGuardadas&) = delete;

  std::size_t size() const { return linhas_->size(); }
  bool empty() const { return linhas_->empty(); }
  const Linha& operator[](std::size_t i) const { return (*linhas_)[i]; }
  Linhas::const_iterator begin() const { return linhas_->begin(); }
  Linhas::const_iterator end() const { return linhas_->end(); }
  // The rows as they are now, for a picture: held, they are copied before the next change.
  std::shared_ptr<const Linhas> Partilha() const { return linhas_; }

  Linha& Escreve(std::size_t i) { return (*Proprias())[i]; }
  void clear() {
    if (linhas_.use_count() > 1)
      linhas_ = std::make_shared<Linhas>();
    else
      linhas_->clear();
  }
  void reserve(std::size_t n) { Proprias()->reserve(n); }
  void push_back(Linha l) { Proprias()->push_back(std::move(l)); }
  void insert(std::size_t pos, Linha l) {
    auto& v = *Proprias();
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(pos), std::move(l));
  }
  void erase(std::size_t pos) {
    auto& v = *Proprias();
    v.erase(v.begin() + static_cast<std::ptrdiff_t>(pos));
  }

 private:
  Linhas* Proprias() {
    if (linhas_.use_count() > 1) linhas_ = std::make_shared<Linhas>(*linhas_);
    return linhas_.get();
  }
  std::shared_ptr<Linhas> linhas_;
};

class DataSet {
 public:
  DataSet();
  ~DataSet();
  DataSet(const DataSet&) = delete;
  DataSet& operator=(const DataSet&) = delete;

  // Structure. Definitions may change only while the dataset is inactive.
  FieldDef& AddFieldDef(std::string nome, TFieldType tipo, int size = 0, bool required = false);
  const std::vector<FieldDef>& FieldDefs() const { return defs_; }
  void ClearFieldDefs();
  // Builds the fields from the definitions and opens the dataset empty.
  void CreateDataSet();
  void Close();
  bool Active() const { return state_ != DataSetState::dsInactive; }
  bool HasFields() const { return !campos_.empty() || !defs_.empty(); }

  int FieldCount() const { return static_cast<int>(campos_.size()); }
  Field& Fields(int i);
  const Field& Fields(int i) const;
  // Field names are matched ignoring case, as the old run-time did.
  Field* FindField(std::string_view nome);
  const Field* FindField(std::string_view nome) const;
  Field& FieldByName(std::string_view nome);
  const Field& FieldByName(std::string_view nome) const;

  // Cursor over the visible (filtered, sorted) rows.
  int RecordCount() const { return static_cast<int>(visiveis_.size()); }
  bool IsEmpty() const { return visiveis_.empty(); }
  int RecNo() const { return cursor_ < 0 ? 0 : cursor_ + 1; }
  void SetRecNo(int recNo);
  void First();
  void Last();
  void Next();
  void Prior();
  bool Eof() const { return eof_; }
  bool Bof() const { return bof_; }
  // The stored value of the visible row `linha` (0-based) and the field at `campo`, read where it
  // is kept and whatever the cursor (a pending edit is not in it); Null out of range. A grid reads
  // its cells through this, with no copy of the rows.
  const Variant& ValorNaLinha(int linha, int campo) const;
  // The visible rows in their order as they stand now, kept so whatever the dataset does next (its
  // rows refilled, edited, emptied, closed), with no row copied to take it: what a report prints.
  // A pending edit is not in it.
  struct Retrato {
    std::shared_ptr<const LinhasGuardadas::Linhas> linhas;
    std::vector<std::size_t> visiveis;  // indices into linhas
    int Count() const { return static_cast<int>(visiveis.size()); }
    // Null out of range, as ValorNaLinha.
    const Variant& Valor(int linha, int campo) const;
  };
  Retrato TiraRetrato() const;

  // Editing. Moving the cursor posts a pending edit first, so nothing typed is lost.
  DataSetState State() const { return state_; }
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  // Bulk form of Append/Post for loaders: rows in field order (missing trailing values are Null),
  // converted and checked as SetValue and Post do, except that a text is kept whole as it was
  // stored even past its field's Size (loads of existing data never fail nor cut on it); added
  // after the last row with one rebuild of the view and one notification; the cursor ends on the
  // last row added. A refused row (its 1-based number in the DataError) leaves the dataset as it was.
  void AppendRecords(std::vector<std::vector<Variant>> linhas);
  // A row's values typed for the fields as AppendRecords types them, so that it finds them ready: a
  // loader types its rows while they still arrive. A value it would refuse is left as it was, for
  // AppendRecords to refuse with its row's number.
  void TipaLinha(std::vector<Variant>& linha) const;
  // The visible rows of `origem` added after the last row, as AppendRecords would add them;
  // `origem` ends empty. Where both datasets define the same fields by position (type, size,
  // required, kind) the rows move as they are, with no value converted again.
  void AppendRecordsFrom(DataSet& origem);
  // Field `campo` of every visible row set to what `valor` answers with the cursor on that row (a
  // field computed from the row's others), converted and checked as SetValue and Post do, written
  // where the row is kept: no copy of each row into an edit and back. The view is rebuilt and told
  // once, at the end; the cursor ends on the first row. A refused value (its row's 1-based number in
  // the DataError) leaves the rows before it written.
  void PreencheCampo(int campo, const std::function<Variant(const DataSet&)>& valor);
  void Delete();
  void EmptyDataSet();

  // `campos` is a ';'-separated list matched against `valores` in order.
  bool Locate(std::string_view campos, const std::vector<Variant>& valores, LocateOptions opcoes = {});

  using Filtro = std::function<bool(const Registro&)>;
  void SetFilter(Filtro filtro);
  void SetFiltered(bool ativo);
  bool Filtered() const { return filtrado_; }

  // Rows kept but out of the view, whatever the filter: a code of a national table no longer in
  // force, which a document may still carry. The cursor, Locate, RecordCount and a copy's visible
  // rows pass them by; a copy (CopyFrom) keeps them, hidden by the same rule; the file keeps them.
  // A new structure (ClearFieldDefs, a file loaded) drops the rule. Empty: none hidden.
  void SetOcultas(Filtro ocultas);
  bool TemOcultas() const { return static_cast<bool>(ocultas_); }
  // The value of `campo` in the hidden row (that the filter would show) whose `campoChave` equals
  // `chave`: what a look-up shows for a document's code that is no longer offered. Null when none.
  Variant ValorOculto(std::string_view campoChave, const Variant& chave, std::string_view campo) const;

  // ';'-separated field names; a name followed by " DESC" sorts that field descending. Empty: storage order.
  void SetIndexFieldNames(std::string_view campos);
  const std::string& IndexFieldNames() const { return indice_; }
  struct ChaveIndice {
    std::string campo;
    bool desc = false;
  };
  // The keys of IndexFieldNames in order, names as written.
  std::vector<ChaveIndice> ChavesIndice() const;

  // Aggregates over the visible rows; Null when no row has a value.
  Variant Soma(std::string_view campo) const;
  Variant Media(std::string_view campo) const;
  Variant Minimo(std::string_view campo) const;
  Variant Maximo(std::string_view campo) const;
  int Contagem(std::string_view campo) const;  // rows whose value is not Null

  // Copies definitions and presentation; with `comDados` also every visible row.
  void CopyFrom(const DataSet& origem, bool comDados = true);

  void AddObserver(DataSetObserver* o);
  void RemoveObserver(DataSetObserver* o);
  // Nested: notifications resume (with one DataSetChanged) when the last EnableControls runs.
  void DisableControls() { ++controlesDesligados_; }
  void EnableControls();
  bool ControlsDisabled() const { return controlesDesligados_ > 0; }

  // Persistence: field definitions, presentation and every row (filter ignored).
  std::string SaveToXml() const;
  // A malformed or truncated document throws DataError and leaves the dataset as it was.
  void LoadFromXml(std::string_view xml);
  // `comprimido`: the XML as a gzip stream (RFC 1952), for the large cached tables; LoadFromFile takes
  // either form, by the stream's signature.
  void SaveToFile(const std::filesystem::path& arquivo, bool comprimido = false) const;
  void LoadFromFile(const std::filesystem::path& arquivo);

 private:
  friend class Field;
  friend class Registro;
  int IndiceCampo(std::string_view nome) const;
  void IndexaCampos();
  void Adota(DataSet& novo);
  const std::vector<Variant>* LinhaAtual() const;
  void Reconstroi(std::int64_t seguirLinha);
  // The view's order: the index keys resolved to field positions, equal keys in storage order.
  struct ChaveVisao {
    int campo;
    bool desc;
  };
  std::vector<ChaveVisao> ChavesVisao() const;
  bool AntesNaVisao(const std::vector<ChaveVisao>& chaves, std::size_t a, std::size_t b) const;
  // Puts one posted row back in the view where a rebuild would; answers whether it moved.
  bool RepoeNaVisao(std::size_t linha, bool nova);
  void Acrescenta(std::vector<std::vector<Variant>> linhas);
  void VerificaAtivo() const;
  void ConfirmaEdicao();
  void Notifica(void (DataSetObserver::*evento)(DataSet&));
  void NotificaCampo(int indice);
  void MudaEstado(DataSetState s);
  bool Visivel(const std::vector<Variant>& linha) const;
  // Storage order is the view: no filter, no hidden rows and no sort, so a change of rows needs no rebuild.
  bool VisaoIdentidade() const { return !(filtrado_ && filtro_) && !ocultas_ && indice_.empty(); }
  bool PassaFiltro(const std::vector<Variant>& linha) const;
  void VerificaObrigatorios(const std::vector<Variant>& linha) const;

  std::vector<FieldDef> defs_;
  // The definitions' names, ASCII case folded: a repeated one is refused in one look-up, not a walk over
  // every definition (40,000 of a file took 20 s).
  std::unordered_set<std::string> nomesDefs_;
  void IndexaDefs();
  std::vector<std::unique_ptr<Field>> campos_;
  // Field positions by name (ASCII case folded), open addressing; -1 is an empty slot.
  std::vector<int> nomes_;
  LinhasGuardadas linhas_;  // storage order
  std::vector<std::size_t> visiveis_;         // indices into linhas_, filtered and sorted
  int cursor_ = -1;                           // position in visiveis_
  bool eof_ = true;
  bool bof_ = true;
  DataSetState state_ = DataSetState::dsInactive;
  std::vector<Variant> buffer_;
  std::size_t posInsercao_ = 0;
  Filtro filtro_;
  bool filtrado_ = false;
  Filtro ocultas_;
  std::string indice_;
  std::vector<DataSetObserver*> observadores_;
  int controlesDesligados_ = 0;
};

// The controls of a dataset stay still while a loop walks its rows (each move would redraw every
// bound edit), and show the dataset once when the scope ends, exceptions included.
class ControlesParados {
 public:
  explicit ControlesParados(DataSet& ds) : ds_(ds) { ds_.DisableControls(); }
  ~ControlesParados() { ds_.EnableControls(); }
  ControlesParados(const ControlesParados&) = delete;
  ControlesParados& operator=(const ControlesParados&) = delete;

 private:
  DataSet& ds_;
};

}  // namespace qv::data
