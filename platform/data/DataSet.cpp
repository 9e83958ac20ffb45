/*
 * Keeps typed rows in memory with a cursor, an edit buffer and a filtered, sorted view. Rows stay
 * in linhas_ in storage order; visiveis_ lists the storage indices of those shown, and cursor_ is
 * a position in that list, not a storage index. Edit, Insert and Append prepare buffer_,
 * Field::SetValue converts values into it, and Post writes it back and repairs the view. Moving
 * the cursor or changing the view posts a pending edit first. Observers hear of changes unless
 * controls are disabled, and a registry under a mutex knows which datasets are alive.
 */
#include "platform/data/DataSet.h"
#include "platform/data/DataSetVivo.h"

#include "platform/data/OrigemDados.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"

namespace qv::data {

namespace detail_dataset {

// Splits on semicolons, trims spaces around each part and drops empty parts: "NOME; DATA DESC;"
// gives "NOME" and "DATA DESC". Spaces inside a part stay, which ChavesIndice relies on to find
// the direction.
std::vector<std::string> Separa(std::string_view lista) {
  std::vector<std::string> out;
  std::size_t ini = 0;
  while (ini <= lista.size()) {
    auto fim = lista.find(';', ini);
    if (fim == std::string_view::npos) fim = lista.size();
    std::string_view p = lista.substr(ini, fim - ini);
    while (!p.empty() && p.front() == ' ') p.remove_prefix(1);
    while (!p.empty() && p.back() == ' ') p.remove_suffix(1);
    if (!p.empty()) out.emplace_back(p);
    ini = fim + 1;
  }
  return out;
}

// Tells Converte whether a value is being set now or was already stored; only the first is held to
// the field's size.
enum class Origem { Atribuido, Carregado };

// True only for a text made of nothing but blanks, the empty one included; a value of another type
// is never blank here.
bool TextoVazio(const Variant& v) {
  const auto* s = v.Get<std::string>();
  if (!s) return false;
  return s->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Brings a value to the type its field stores, so later reads and comparisons in a column meet one
// type. Empty and null both become Null, and a failed conversion is rethrown as a DataError that
// names the field.
Variant Converte(const FieldDef& def, const Variant& v, std::string_view rotulo, Origem origem) {
  if (v.IsEmptyOrNull()) return Variant::Null();
  try {
    switch (def.DataType) {
      case ftString: {
        std::string s = v.AsString();
        // Cut short, a text would be another value: one longer than its field is refused. A load
        // keeps what was stored whole; the size bounds what is set, not what already exists.
        if (origem == Origem::Atribuido && def.Size > 0) {
          // The length is counted by the UTF-8 helper, not taken from the byte size, so accented
          // letters do not use up the limit faster. A Size of 0 means no limit.
          const std::size_t n = utf8::Length(s);
          if (n > static_cast<std::size_t>(def.Size)) throw TextoLongoDemais(MensagemTextoLongo(rotulo, def.Size, n));
        }
        return s;
      }
      case ftMemo:
      case ftWideMemo: return v.AsString();
      case ftSmallint:
      case ftInteger:
      case ftWord:
      case ftLargeint:
        // A blank text clears a field that is not text, here and in the cases below, instead of
        // failing as a bad number or date.
        if (TextoVazio(v)) return Variant::Null();
        return v.AsInt64();
      case ftBoolean:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsBool();
      case ftFloat:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsDouble();
      case ftCurrency:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsCurrency();
      case ftDate:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsDate();
      case ftTime:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsTime();
      case ftDateTime:
      case ftTimeStamp:
        if (TextoVazio(v)) return Variant::Null();
        return v.AsDateTime();
      case ftBlob: return v.AsBytes();
      case ftUnknown: return v;
    }
  } catch (const VariantError& e) {
    throw DataError("Valor inválido para o campo '" + def.Name + "': " + e.what());
  }
  return v;
}

// True when a loaded value is already what Converte would make of it for a field of type `tipo`:
// rows read from the server or from another dataset mostly arrive so.
bool JaConvertido(TFieldType tipo, VarType t) {
  // Null fits a field of any type, as Converte would return it unchanged.
  if (t == VarType::Null) return true;
  switch (tipo) {
    case ftString:
    case ftMemo:
    case ftWideMemo: return t == VarType::String;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: return t == VarType::Int;
    case ftBoolean: return t == VarType::Boolean;
    case ftFloat: return t == VarType::Double;
    case ftCurrency: return t == VarType::Currency;
    case ftDate: return t == VarType::Date;
    case ftTime: return t == VarType::Time;
    case ftDateTime:
    case ftTimeStamp: return t == VarType::DateTime;
    case ftBlob: return t == VarType::Bytes;
    // An untyped field takes any value as it is, except Empty, which still has to pass through
    // Converte to become Null.
    case ftUnknown: return t != VarType::Empty;
  }
  return false;
}

}  // namespace detail_dataset

std::string MensagemTextoLongo(std::string_view campo, int maximo, std::size_t informado) {
  return "O campo '" + std::string(campo) + "' aceita no máximo " + std::to_string(maximo) +
         " caracteres; o valor informado tem " + std::to_string(informado) + ".";
}

// ---- Field ---------------------------------------------------------------------------------

Field::Field(DataSet* ds, FieldDef def, int index)
    : DisplayLabel(def.Name), ds_(ds), def_(std::move(def)), index_(index) {}

// Reads through LinhaAtual, so during an edit or insertion it gives the pending value and
// otherwise the stored one. With no current row the answer is Null, not an error.
Variant Field::Value() const {
  const auto* linha = ds_->LinhaAtual();
  if (!linha) return Variant::Null();
  return (*linha)[static_cast<std::size_t>(index_)];
}

// Writes only to the edit buffer; the stored row changes at Post. Conversion finishes before the
// assignment, so a refused value leaves the previous one in place and no observer is told.
void Field::SetValue(const Variant& v) {
  if (ds_->state_ != DataSetState::dsEdit && ds_->state_ != DataSetState::dsInsert)
    throw DataError("Dataset não está em modo de edição ou inserção (campo '" + def_.Name + "')");
  ds_->buffer_[static_cast<std::size_t>(index_)] =
      detail_dataset::Converte(def_, v, DisplayLabel.empty() ? def_.Name : DisplayLabel,
                               detail_dataset::Origem::Atribuido);
  ds_->NotificaCampo(index_);
}

std::string Field::AsString() const { return Value().AsString(); }

// Null reads as 0, so a caller who must tell the two apart has to look at Value. The typed readers
// below follow the same pattern: a neutral value for null, and a DataError naming the field when
// the conversion fails.
std::int64_t Field::AsInteger() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return 0;
  try {
    return v.AsInt64();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

double Field::AsFloat() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return 0;
  try {
    return v.AsDouble();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

qv::data::Currency Field::AsCurrency() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return {};
  try {
    return v.AsCurrency();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

bool Field::AsBoolean() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return false;
  try {
    return v.AsBool();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

Date Field::AsDate() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return {};
  try {
    return v.AsDate();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

DateTime Field::AsDateTime() const {
  const Variant v = Value();
  if (v.IsEmptyOrNull()) return {};
  try {
    return v.AsDateTime();
  } catch (const VariantError& e) {
    throw DataError("Campo '" + def_.Name + "': " + e.what());
  }
}

void Field::SetAsString(std::string_view texto) { SetValue(Variant(texto)); }

// Reads from the row it was built with, not from the cursor, so a filter can judge any row without
// moving the dataset. An unknown name throws; Tem lets the caller ask first.
Variant Registro::operator[](std::string_view campo) const {
  const int i = ds_->IndiceCampo(campo);
  if (i < 0) throw DataError("Campo '" + std::string(campo) + "' não encontrado");
  return (*linha_)[static_cast<std::size_t>(i)];
}

bool Registro::Tem(std::string_view campo) const { return ds_->IndiceCampo(campo) >= 0; }

// ---- DataSet -------------------------------------------------------------------------------

namespace {

// Guards the set below, which every dataset constructor and destructor changes, whatever thread
// they run on.
std::mutex mutexVivos;
std::unordered_set<const DataSet*>& Vivos() {
  static auto* vivos = new std::unordered_set<const DataSet*>;  // outlives every dataset, static ones too
  return *vivos;
}

}  // namespace

// Only compares the address and never follows it, so it may be asked about a dataset that has
// already been destroyed.
bool DataSetVivo(const DataSet* ds) {
  if (!ds) return false;
  std::lock_guard trava(mutexVivos);
  return Vivos().contains(ds);
}

// For observers that may outlive their dataset: the registry is consulted before the dataset is
// touched, and nothing happens when it is gone.
void SoltaObservador(DataSet& ds, DataSetObserver& observador) {
  if (DataSetVivo(&ds)) ds.RemoveObserver(&observador);
}

DataSet::DataSet() {
  std::lock_guard trava(mutexVivos);
  Vivos().insert(this);
}

DataSet::~DataSet() {
  {
    // The inner block releases the mutex before Esquece is called, so the registry lock is not
    // held during that call.
    std::lock_guard trava(mutexVivos);
    Vivos().erase(this);
  }
  detail_origem::Esquece(this);
}

// Rebuilds the set of case-folded names that AddFieldDef uses to refuse duplicates. It is needed
// when defs_ is replaced as a whole, as CopyFrom does.
void DataSet::IndexaDefs() {
  nomesDefs_.clear();
  for (const auto& d : defs_) nomesDefs_.insert(qv::text::ChaveSemCaixa(d.Name));
}

// Definitions can change only while the dataset is closed, because the stored rows are laid out by
// field index. Names differing only in case count as duplicates, and a negative size becomes 0,
// which Converte takes as no limit.
FieldDef& DataSet::AddFieldDef(std::string nome, TFieldType tipo, int size, bool required) {
  if (Active()) throw DataError("Não é possível alterar os campos de um dataset aberto");
  if (nome.empty()) throw DataError("Nome de campo vazio");
  if (!nomesDefs_.insert(qv::text::ChaveSemCaixa(nome)).second) throw DataError("Campo '" + nome + "' duplicado");
  defs_.push_back(FieldDef{std::move(nome), tipo, size < 0 ? 0 : size, required, FieldKind::Data});
  return defs_.back();
}

// Closing comes first so that no row outlives the fields that describe it. Reindexing with no
// fields leaves the look-up table empty, and IndiceCampo then answers -1 at once.
void DataSet::ClearFieldDefs() {
  Close();
  defs_.clear();
  nomesDefs_.clear();
  campos_.clear();
  ocultas_ = nullptr;
  IndexaCampos();
}

namespace {
// What a field shows besides its value: kept by a re-creation and by a copy, all of it, so a flag
// shown "Sim"/"Não" does not go back to its bare letter.
void CopiaApresentacao(const Field& o, Field& d) {
  d.DisplayLabel = o.DisplayLabel;
  d.EditMask = o.EditMask;
  d.DisplayFormat = o.DisplayFormat;
  d.Currency = o.Currency;
  d.Decimais = o.Decimais;
  d.SimNao = o.SimNao;
  d.Tag = o.Tag;
  d.Visible = o.Visible;
}
}  // namespace

// Opens the dataset empty, with one new Field per definition. Calling it again drops the rows and
// any pending edit and destroys the earlier Field objects, so pointers to them must be fetched
// again.
void DataSet::CreateDataSet() {
  if (defs_.empty()) throw DataError("Dataset sem campos definidos");
  // Presentation set on the fields of an earlier opening survives a re-creation.
  std::vector<std::unique_ptr<Field>> antigos = std::move(campos_);
  campos_.clear();
  nomes_.clear();
  // Holds plain pointers into antigos, which must therefore live until the new fields have copied
  // their presentation. Matching is by folded name, so a field that changed position keeps its
  // label and format.
  std::unordered_map<std::string, const Field*> anteriores;
  for (const auto& a : antigos) anteriores.insert_or_assign(qv::text::ChaveSemCaixa(a->FieldName()), a.get());
  for (std::size_t i = 0; i < defs_.size(); ++i) {
    auto f = std::unique_ptr<Field>(new Field(this, defs_[i], static_cast<int>(i)));
    if (const auto a = anteriores.find(qv::text::ChaveSemCaixa(f->FieldName())); a != anteriores.end())
      CopiaApresentacao(*a->second, *f);
    campos_.push_back(std::move(f));
  }
  IndexaCampos();
  linhas_.clear();
  buffer_.clear();
  MudaEstado(DataSetState::dsBrowse);
  // With no rows stored this sets the cursor to -1 and both end flags to true.
  Reconstroi(-1);
  Notifica(&DataSetObserver::DataSetChanged);
}

// A pending edit is dropped, not posted. Field definitions and Field objects remain, so
// CreateDataSet can open the dataset again; everything is cleared before the state changes, so
// observers find no rows left.
void DataSet::Close() {
  if (!Active()) return;
  linhas_.clear();
  visiveis_.clear();
  buffer_.clear();
  cursor_ = -1;
  eof_ = bof_ = true;
  MudaEstado(DataSetState::dsInactive);
  Notifica(&DataSetObserver::DataSetChanged);
}

Field& DataSet::Fields(int i) {
  if (i < 0 || i >= FieldCount()) throw DataError("Índice de campo fora do limite: " + std::to_string(i));
  return *campos_[static_cast<std::size_t>(i)];
}

const Field& DataSet::Fields(int i) const { return const_cast<DataSet*>(this)->Fields(i); }

namespace {

// The hash of a field name as IguaisSemCaixa compares names: ASCII letters in either case alike.
std::size_t HashSemCaixa(std::string_view nome) {
  std::uint64_t h = 1469598103934665603ull;
  for (const char c : nome) {
    // Names that compare equal must hash alike, or a look-up would reach a free slot and miss the
    // field. Bytes outside A to Z go in unchanged, accented letters included.
    const auto b = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + 0x20 : c);
    h = (h ^ b) * 1099511628211ull;
  }
  return static_cast<std::size_t>(h);
}

}  // namespace

// Every read of a field by name passes here, thousands of times for a long list or an NF-e of many
// items: a look-up table, not a walk over every field comparing names.
void DataSet::IndexaCampos() {
  nomes_.clear();
  if (campos_.empty()) return;
  // The size is a power of two so that a mask can replace a division, and at least twice the
  // number of fields: 8 fields use 16 slots, 9 use 32. The free slots left over are what ends
  // every probe.
  std::size_t n = 16;
  while (n < campos_.size() * 2) n *= 2;
  nomes_.assign(n, -1);
  for (std::size_t i = 0; i < campos_.size(); ++i) {
    std::size_t p = HashSemCaixa(campos_[i]->FieldName()) & (n - 1);
    while (nomes_[p] >= 0) p = (p + 1) & (n - 1);  // a repeated name stays behind the first one
    // A slot holds the field's index, and -1 marks it free.
    nomes_[p] = static_cast<int>(i);
  }
}

int DataSet::IndiceCampo(std::string_view nome) const {
  if (nomes_.empty()) return -1;
  const std::size_t m = nomes_.size() - 1;
  // Starts at the slot of the hash and steps as IndexaCampos did when it filled the table,
  // wrapping at the end. A free slot proves the name absent; a taken one still needs the
  // comparison, since different names can share a slot.
  for (std::size_t p = HashSemCaixa(nome) & m;; p = (p + 1) & m) {
    const int i = nomes_[p];
    if (i < 0) return -1;
    if (qv::text::IguaisSemCaixa(campos_[static_cast<std::size_t>(i)]->FieldName(), nome)) return i;
  }
}

Field* DataSet::FindField(std::string_view nome) {
  const int i = IndiceCampo(nome);
  return i < 0 ? nullptr : campos_[static_cast<std::size_t>(i)].get();
}

const Field* DataSet::FindField(std::string_view nome) const { return const_cast<DataSet*>(this)->FindField(nome); }

Field& DataSet::FieldByName(std::string_view nome) {
  Field* f = FindField(nome);
  if (!f) throw DataError("Campo '" + std::string(nome) + "' não encontrado");
  return *f;
}

const Field& DataSet::FieldByName(std::string_view nome) const { return const_cast<DataSet*>(this)->FieldByName(nome); }

void DataSet::VerificaAtivo() const {
  if (!Active()) throw DataError("Operação não permitida em um dataset fechado");
}

// Here linha is a position in the view, not in storage. It returns a reference, so the null answer
// has to be a static object; a position out of range or a row shorter than the fields gives that
// null.
const Variant& DataSet::ValorNaLinha(int linha, int campo) const {
  static const Variant nulo = Variant::Null();
  if (linha < 0 || linha >= static_cast<int>(visiveis_.size()) || campo < 0) return nulo;
  const auto& valores = linhas_[visiveis_[static_cast<std::size_t>(linha)]];
  return static_cast<std::size_t>(campo) < valores.size() ? valores[static_cast<std::size_t>(campo)] : nulo;
}

DataSet::Retrato DataSet::TiraRetrato() const { return {linhas_.Partilha(), visiveis_}; }

// Follows the bounds rules of ValorNaLinha, but on the snapshot's own rows and view, so it does
// not depend on the dataset's cursor or state.
const Variant& DataSet::Retrato::Valor(int linha, int campo) const {
  static const Variant nulo = Variant::Null();
  if (linha < 0 || linha >= Count() || campo < 0) return nulo;
  const auto& valores = (*linhas)[visiveis[static_cast<std::size_t>(linha)]];
  return static_cast<std::size_t>(campo) < valores.size() ? valores[static_cast<std::size_t>(campo)] : nulo;
}

// The single place that decides what the current row is: the buffer while editing or inserting,
// otherwise the row under the cursor. It is nullptr when the cursor is on no row.
const std::vector<Variant>* DataSet::LinhaAtual() const {
  if (state_ == DataSetState::dsEdit || state_ == DataSetState::dsInsert) return &buffer_;
  if (cursor_ < 0 || cursor_ >= static_cast<int>(visiveis_.size())) return nullptr;
  return &linhas_[visiveis_[static_cast<std::size_t>(cursor_)]];
}

bool DataSet::PassaFiltro(const std::vector<Variant>& linha) const {
  if (!filtrado_ || !filtro_) return true;
  return filtro_(Registro(this, &linha));
}

// The hiding rule applies even when filtering is switched off; the filter is asked only about rows
// that are not hidden.
bool DataSet::Visivel(const std::vector<Variant>& linha) const {
  if (ocultas_ && ocultas_(Registro(this, &linha))) return false;
  return PassaFiltro(linha);
}

void DataSet::SetOcultas(Filtro ocultas) {
  ocultas_ = std::move(ocultas);
  if (Active()) {
    ConfirmaEdicao();
    Reconstroi(-1);
    Notifica(&DataSetObserver::DataSetChanged);
  }
}

// Looks for a row that is hidden by ocultas_ yet would pass the filter, and returns one of its
// values. The scan goes through storage order and stops at the first match; a missing rule, a null
// key, an unknown field or no match all give Null.
Variant DataSet::ValorOculto(std::string_view campoChave, const Variant& chave, std::string_view campo) const {
  if (!ocultas_ || !Active() || chave.IsEmptyOrNull()) return Variant::Null();
  const int k = IndiceCampo(campoChave), c = IndiceCampo(campo);
  if (k < 0 || c < 0) return Variant::Null();
  for (const auto& linha : linhas_)
    if (linha[static_cast<std::size_t>(k)] == chave && ocultas_(Registro(this, &linha)) && PassaFiltro(linha))
      return linha[static_cast<std::size_t>(c)];
  return Variant::Null();
}

// Resolves the sort names to column numbers once, so that the comparisons of a sort do no look-ups
// by name. An unknown name throws.
std::vector<DataSet::ChaveVisao> DataSet::ChavesVisao() const {
  std::vector<ChaveVisao> chaves;
  for (const auto& [nome, desc] : ChavesIndice()) {
    const int i = IndiceCampo(nome);
    if (i < 0) throw DataError("Campo '" + nome + "' não encontrado");
    chaves.push_back({i, desc});
  }
  return chaves;
}

// Compares two storage indices key by key. In a descending key holding 5 and 3, Compare gives a
// positive result and the 5 goes first.
bool DataSet::AntesNaVisao(const std::vector<ChaveVisao>& chaves, std::size_t a, std::size_t b) const {
  for (const auto& k : chaves) {
    const int c = Variant::Compare(linhas_[a][static_cast<std::size_t>(k.campo)],
                                   linhas_[b][static_cast<std::size_t>(k.campo)]);
    if (c != 0) return k.desc ? c > 0 : c < 0;
  }
  // Ties fall back to storage order, in descending sorts too. No two rows are then equal, so
  // std::sort gives a repeatable result and RepoeNaVisao finds exactly one place for a row; with
  // no keys the order is that of storage.
  return a < b;
}

// Builds the view afresh from storage. A seguirLinha of 0 or more is the storage index the cursor
// should follow; -1 asks only to stay near the old position.
void DataSet::Reconstroi(std::int64_t seguirLinha) {
  const int anterior = cursor_;
  visiveis_.clear();
  for (std::size_t i = 0; i < linhas_.size(); ++i)
    if (Visivel(linhas_[i])) visiveis_.push_back(i);
  if (!indice_.empty()) {
    const auto chaves = ChavesVisao();
    std::sort(visiveis_.begin(), visiveis_.end(),
              [&](std::size_t a, std::size_t b) { return AntesNaVisao(chaves, a, b); });
  }
  cursor_ = -1;
  if (!visiveis_.empty()) {
    if (seguirLinha >= 0) {
      const auto it = std::find(visiveis_.begin(), visiveis_.end(), static_cast<std::size_t>(seguirLinha));
      if (it != visiveis_.end()) cursor_ = static_cast<int>(it - visiveis_.begin());
    }
    // Reached when there is no row to follow or it is no longer shown. A cursor that stood at
    // position 9 lands on 3 when 4 rows remain, and one at -1 goes to the first row.
    if (cursor_ < 0) cursor_ = std::clamp(anterior, 0, static_cast<int>(visiveis_.size()) - 1);
  }
  eof_ = bof_ = visiveis_.empty();
}

// Rows posted one by one in a sorted or filtered view (every row marked in a sorted grid) must not
// cost a rebuild and a sort each: only the posted row can change place or visibility, so it alone
// is taken out and put back, and the cursor follows it as a rebuild would make it.
bool DataSet::RepoeNaVisao(std::size_t linha, bool nova) {
  const int anterior = cursor_;
  int antes = -1;
  if (nova) {
    // The row was inserted in storage before this, so every index from its place on has grown by
    // one. With a row inserted at 2, the view 0, 1, 2 becomes 0, 1, 3, and the new 2 is placed
    // below.
    for (auto& v : visiveis_)
      if (v >= linha) ++v;
  } else if (cursor_ >= 0 && visiveis_[static_cast<std::size_t>(cursor_)] == linha) {
    // An edited row is usually the one under the cursor, and this spares the search through the
    // view.
    antes = cursor_;
  } else if (const auto it = std::find(visiveis_.begin(), visiveis_.end(), linha); it != visiveis_.end()) {
    antes = static_cast<int>(it - visiveis_.begin());
  }
  const bool visivel = Visivel(linhas_[linha]);
  // The keys are resolved only when the row will be shown, since a row leaving the view needs no
  // comparison.
  const auto chaves = visivel ? ChavesVisao() : std::vector<ChaveVisao>{};
  if (antes >= 0) {
    const auto a = static_cast<std::size_t>(antes);
    // Still between its neighbours: it keeps its place.
    if (visivel && (a == 0 || AntesNaVisao(chaves, visiveis_[a - 1], linha)) &&
        (a + 1 == visiveis_.size() || AntesNaVisao(chaves, linha, visiveis_[a + 1]))) {
      cursor_ = antes;
      eof_ = bof_ = false;
      // False tells Post that no row changed place, so observers need to hear only of a posted
      // record.
      return false;
    }
    // The old place is removed before the search below: its key may have changed, and the binary
    // search needs the remaining list to be in order.
    visiveis_.erase(visiveis_.begin() + antes);
  }
  cursor_ = -1;
  if (visivel) {
    const auto it = std::lower_bound(visiveis_.begin(), visiveis_.end(), linha,
                                     [&](std::size_t a, std::size_t b) { return AntesNaVisao(chaves, a, b); });
    const auto posta = visiveis_.insert(it, linha);
    cursor_ = static_cast<int>(posta - visiveis_.begin());
  } else if (!visiveis_.empty()) {
    // The posted row is no longer shown, so the cursor stays at about the same position, on a row
    // that took its place.
    cursor_ = std::clamp(anterior, 0, static_cast<int>(visiveis_.size()) - 1);
  }
  eof_ = bof_ = visiveis_.empty();
  return true;
}

// Called before anything that moves the cursor or rebuilds the view. Post throws when a required
// field is missing, and the edit then stays open.
void DataSet::ConfirmaEdicao() {
  if (state_ == DataSetState::dsEdit || state_ == DataSetState::dsInsert) Post();
}

// Record numbers count from 1 and are clamped: 0 goes to the first row and a number past the end
// goes to the last. On an empty view it does nothing.
void DataSet::SetRecNo(int recNo) {
  VerificaAtivo();
  ConfirmaEdicao();
  if (visiveis_.empty()) return;
  cursor_ = std::clamp(recNo - 1, 0, static_cast<int>(visiveis_.size()) - 1);
  eof_ = bof_ = false;
  Notifica(&DataSetObserver::Scrolled);
}

void DataSet::First() {
  VerificaAtivo();
  // Posting may move, add or hide a row, so the cursor is worked out only afterwards. The other
  // navigation methods keep the same order.
  ConfirmaEdicao();
  cursor_ = visiveis_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = visiveis_.empty();
  Notifica(&DataSetObserver::Scrolled);
}

void DataSet::Last() {
  VerificaAtivo();
  ConfirmaEdicao();
  cursor_ = static_cast<int>(visiveis_.size()) - 1;
  eof_ = true;
  bof_ = visiveis_.empty();
  Notifica(&DataSetObserver::Scrolled);
}

// The end flag is raised only by trying to go past the last row, not by arriving there. The cursor
// stays on that row, so a loop that runs until the flag is set still handles it; Prior mirrors
// this at the start.
void DataSet::Next() {
  VerificaAtivo();
  ConfirmaEdicao();
  if (cursor_ + 1 < static_cast<int>(visiveis_.size())) {
    ++cursor_;
    bof_ = false;
    Notifica(&DataSetObserver::Scrolled);
  } else {
    eof_ = true;
  }
}

void DataSet::Prior() {
  VerificaAtivo();
  ConfirmaEdicao();
  if (cursor_ > 0) {
    --cursor_;
    eof_ = false;
    Notifica(&DataSetObserver::Scrolled);
  } else {
    bof_ = true;
  }
}

// Nothing is added to storage yet: the new row lives in the buffer until Post, and Cancel has only
// to drop it.
void DataSet::Append() {
  VerificaAtivo();
  detail_origem::Esquece(this);
  ConfirmaEdicao();
  buffer_.assign(campos_.size(), Variant::Null());
  // Taken after the pending edit was posted, because that may itself have added a row.
  posInsercao_ = linhas_.size();
  MudaEstado(DataSetState::dsInsert);
}

void DataSet::Insert() {
  VerificaAtivo();
  detail_origem::Esquece(this);
  ConfirmaEdicao();
  buffer_.assign(campos_.size(), Variant::Null());
  // The new row goes before the current one in storage. In a sorted view Post still places it by
  // its keys, and this position only settles ties.
  posInsercao_ = cursor_ >= 0 ? visiveis_[static_cast<std::size_t>(cursor_)] : linhas_.size();
  MudaEstado(DataSetState::dsInsert);
}

void DataSet::Edit() {
  VerificaAtivo();
  detail_origem::Esquece(this);
  // A repeated call keeps the values already typed instead of reloading the stored row.
  if (state_ == DataSetState::dsEdit || state_ == DataSetState::dsInsert) return;
  if (cursor_ < 0) {
    // Editing an empty dataset starts a new row, as the old datasets did.
    Append();
    return;
  }
  // During an edit posInsercao_ names the row being edited rather than a place for a new one; Post
  // relies on state_ to tell the two apart.
  posInsercao_ = visiveis_[static_cast<std::size_t>(cursor_)];
  // Edits go to this second set of values, so Cancel finds the stored row untouched.
  buffer_ = linhas_[posInsercao_];
  MudaEstado(DataSetState::dsEdit);
}

// The row must already have a value slot for each required field, which is why loaded rows are
// padded before they come here.
void DataSet::VerificaObrigatorios(const std::vector<Variant>& linha) const {
  for (const auto& f : campos_) {
    if (f->Required() && linha[static_cast<std::size_t>(f->Index())].IsEmptyOrNull())
      throw DataError("Campo '" + f->FieldName() + "' deve ter um valor");
  }
}

void DataSet::Post() {
  if (state_ != DataSetState::dsEdit && state_ != DataSetState::dsInsert) return;
  // Checked before anything changes, so a refused Post leaves the buffer and the state as they
  // were and the user can fill in the field.
  VerificaObrigatorios(buffer_);
  std::size_t linha = posInsercao_;
  const bool edicao = state_ == DataSetState::dsEdit;
  if (edicao) {
    linhas_.Escreve(linha) = std::move(buffer_);
  } else {
    linha = std::min(posInsercao_, linhas_.size());
    linhas_.insert(linha, std::move(buffer_));
  }
  buffer_.clear();
  MudaEstado(DataSetState::dsBrowse);
  // Rows posted one by one in a loop must not cost a rebuild each: when the view is the storage
  // order, an edited row stays where it is and a new row only lengthens it by one.
  bool moveu = !edicao;
  if (!VisaoIdentidade()) {
    moveu = RepoeNaVisao(linha, !edicao);
  } else if (!edicao) {
    // The identity view of 3 rows is 0, 1, 2. Inserting at 1 shifts the storage under it, so
    // appending 3 is enough to show all four rows in order, and the cursor goes to 1.
    visiveis_.push_back(linhas_.size() - 1);
    cursor_ = static_cast<int>(linha);
  }
  eof_ = bof_ = false;
  // An edited row that kept its place needs only a light notice; an added or moved one makes
  // observers read the whole set again.
  Notifica(moveu ? &DataSetObserver::DataSetChanged : &DataSetObserver::RecordPosted);
}

// All rows are converted and checked before any is stored, so one bad row leaves the stored rows
// as they were. Short rows are padded with nulls, longer ones are refused, and the error gives the
// row's number in the batch, counted from 1.
void DataSet::AppendRecords(std::vector<std::vector<Variant>> linhas) {
  VerificaAtivo();
  ConfirmaEdicao();
  if (linhas.empty()) return;
  for (std::size_t n = 0; n < linhas.size(); ++n) {
    auto& linha = linhas[n];
    try {
      if (linha.size() > campos_.size()) throw DataError("Linha com mais valores que campos");
      linha.resize(campos_.size(), Variant::Null());
      for (std::size_t i = 0; i < linha.size(); ++i) {
        const FieldDef& def = campos_[i]->Def();
        // Saves a conversion for each value that already has the stored type, which matters in
        // large loads.
        if (detail_dataset::JaConvertido(def.DataType, linha[i].Type())) continue;
        linha[i] = detail_dataset::Converte(def, linha[i], campos_[i]->FieldName(), detail_dataset::Origem::Carregado);
      }
      VerificaObrigatorios(linha);
    } catch (const DataError& e) {
      throw DataError(std::string(e.what()) + " na linha " + std::to_string(n + 1));
    }
  }
  Acrescenta(std::move(linhas));
}

// Converts one row ahead of AppendRecords, which then skips the values already in their type. It
// only reads the field list; a value that fails to convert stays as it came.
void DataSet::TipaLinha(std::vector<Variant>& linha) const {
  for (std::size_t i = 0; i < linha.size() && i < campos_.size(); ++i) {
    const FieldDef& def = campos_[i]->Def();
    if (detail_dataset::JaConvertido(def.DataType, linha[i].Type())) continue;
    try {
      linha[i] = detail_dataset::Converte(def, linha[i], campos_[i]->FieldName(), detail_dataset::Origem::Carregado);
    } catch (const std::exception&) {
      // AppendRecords meets it again, and says which row it was.
    }
  }
}

// Sets one field in every visible row, in view order. Observers hear of it once, at the end, and
// not row by row.
void DataSet::PreencheCampo(int campo, const std::function<Variant(const DataSet&)>& valor) {
  VerificaAtivo();
  ConfirmaEdicao();
  detail_origem::Esquece(this);
  const Field& f = Fields(campo);
  const std::string rotulo = f.DisplayLabel.empty() ? f.Def().Name : f.DisplayLabel;
  const auto i = static_cast<std::size_t>(campo);
  // The view stays as it was while the rows are written: one ordered or filtered on this very field
  // moves only after, in the rebuild.
  const auto fim = [this] {
    // After the rebuild the cursor goes to the first row, whatever position Reconstroi kept,
    // because the loop below has used cursor_ for its own walk.
    Reconstroi(-1);
    cursor_ = visiveis_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visiveis_.empty();
    Notifica(&DataSetObserver::DataSetChanged);
  };
  try {
    for (std::size_t k = 0; k < visiveis_.size(); ++k) {
      // The callback receives this dataset and reads its fields through the cursor, so the cursor
      // must stand on the row being filled.
      cursor_ = static_cast<int>(k);
      auto& linha = linhas_.Escreve(visiveis_[k]);
      if (linha.size() < campos_.size()) linha.resize(campos_.size(), Variant::Null());
      try {
        Variant v = detail_dataset::Converte(f.Def(), valor(*this), rotulo, detail_dataset::Origem::Atribuido);
        // The new value goes in before the required check, which judges the whole row. If the
        // check refuses it, a second swap puts the old value back, so the failing row is
        // unchanged.
        std::swap(linha[i], v);
        try {
          VerificaObrigatorios(linha);
        } catch (...) {
          std::swap(linha[i], v);
          throw;
        }
      } catch (const DataError& e) {
        throw DataError(std::string(e.what()) + " na linha " + std::to_string(k + 1));
      }
    }
  } catch (...) {
    // Rows before the failing one keep their new values, so the view must be rebuilt and observers
    // told on this path as well.
    fim();
    throw;
  }
  fim();
}

// Rows already checked, after the last one: one rebuild of the view, one notification.
void DataSet::Acrescenta(std::vector<std::vector<Variant>> linhas) {
  if (linhas.empty()) return;
  // Worked out before the rows are moved away: with 3 rows stored and 2 arriving it is 4. The
  // cursor follows this row when the view shows it.
  const std::size_t ultima = linhas_.size() + linhas.size() - 1;
  linhas_.reserve(linhas_.size() + linhas.size());
  for (auto& linha : linhas) linhas_.push_back(std::move(linha));
  Reconstroi(static_cast<std::int64_t>(ultima));
  Notifica(&DataSetObserver::DataSetChanged);
}

// Moves the rows origem shows to the end of this dataset and leaves origem empty. Columns pair by
// position, not by name; giving a dataset to itself does nothing.
void DataSet::AppendRecordsFrom(DataSet& origem) {
  VerificaAtivo();
  origem.VerificaAtivo();
  if (&origem == this) return;
  ConfirmaEdicao();
  origem.ConfirmaEdicao();
  // When type, size, required flag and kind agree in every column, the rows already satisfy this
  // dataset's rules and can be moved without conversion.
  const auto mesmoCampo = [](const std::unique_ptr<Field>& a, const std::unique_ptr<Field>& b) {
    const FieldDef &x = a->Def(), &y = b->Def();
    return x.DataType == y.DataType && x.Size == y.Size && x.Required == y.Required && x.Kind == y.Kind;
  };
  const bool mesmos = campos_.size() == origem.campos_.size() &&
                      std::equal(campos_.begin(), campos_.end(), origem.campos_.begin(), mesmoCampo);
  std::vector<std::vector<Variant>> linhas;
  linhas.reserve(origem.visiveis_.size());
  if (!mesmos) {
    // Checked as any other append; a refused row leaves both datasets as they were.
    for (const std::size_t r : origem.visiveis_) {
      const auto& linha = origem.linhas_[r];
      // Copies rather than moves, because origem must keep its rows if one is refused. Values
      // beyond this dataset's last field are left out, so the length check in AppendRecords does
      // not stop them.
      linhas.emplace_back(linha.begin(), linha.begin() + static_cast<std::ptrdiff_t>(std::min(linha.size(), campos_.size())));
    }
    AppendRecords(std::move(linhas));
    origem.EmptyDataSet();
    return;
  }
  // These rows can be moved out, since origem is emptied straight afterwards and nothing past this
  // point checks them.
  for (const std::size_t r : origem.visiveis_) linhas.push_back(std::move(origem.linhas_.Escreve(r)));
  origem.EmptyDataSet();
  Acrescenta(std::move(linhas));
}

// An inserted row was never in storage and an edited one is still there unchanged, so dropping the
// buffer is the whole undo. The cursor did not move in the meantime.
void DataSet::Cancel() {
  if (state_ != DataSetState::dsEdit && state_ != DataSetState::dsInsert) return;
  buffer_.clear();
  MudaEstado(DataSetState::dsBrowse);
  Notifica(&DataSetObserver::DataSetChanged);
}

void DataSet::Delete() {
  VerificaAtivo();
  detail_origem::Esquece(this);
  // Deleting during an insertion only abandons the new row; the stored row under the cursor stays.
  if (state_ == DataSetState::dsInsert) {
    Cancel();
    return;
  }
  // Changes pending in an edit are dropped, not posted, so a row with a required field missing can
  // still be deleted.
  Cancel();
  if (cursor_ < 0) throw DataError("Não é possível excluir: o dataset está vazio");
  // The other rows keep their order and visibility, so the view only loses the row: deleting the
  // marked rows of a long sorted list stays a pass per row, not a sort per row.
  const std::size_t linha = visiveis_[static_cast<std::size_t>(cursor_)];
  linhas_.erase(linha);
  visiveis_.erase(visiveis_.begin() + cursor_);
  // Indices above the removed row go down by one: taking storage row 1 out of the view 3, 1, 2
  // leaves 3, 2, which becomes 2, 1.
  for (auto& v : visiveis_)
    if (v > linha) --v;
  // The cursor now stands on the row that followed, or on the last one if the deleted row was at
  // the end.
  cursor_ = visiveis_.empty() ? -1 : std::min(cursor_, static_cast<int>(visiveis_.size()) - 1);
  eof_ = bof_ = visiveis_.empty();
  Notifica(&DataSetObserver::DataSetChanged);
}

// Removes hidden and filtered rows as well as visible ones, and discards a pending edit. The
// dataset stays open with its fields.
void DataSet::EmptyDataSet() {
  VerificaAtivo();
  Cancel();
  linhas_.clear();
  Reconstroi(-1);
  Notifica(&DataSetObserver::DataSetChanged);
}

// Searches the view from its first row, not from the cursor, and stops at the first row where
// every field matches. When none does, the cursor stays where it was.
bool DataSet::Locate(std::string_view campos, const std::vector<Variant>& valores, LocateOptions opcoes) {
  VerificaAtivo();
  const auto nomes = detail_dataset::Separa(campos);
  if (nomes.empty() || nomes.size() != valores.size())
    throw DataError("Busca no conjunto de dados: a lista de campos e a de valores não combinam");
  std::vector<int> indices;
  // The names are resolved before the pending edit is posted, so an unknown field throws without
  // changing any row.
  for (const auto& n : nomes) indices.push_back(FieldByName(n).Index());
  ConfirmaEdicao();
  // Either option compares as text, even in a numeric column, but only when the value sought is a
  // text. Otherwise Variant equality decides.
  auto confere = [&](const Variant& atual, const Variant& procurado) {
    const auto* sp = procurado.Get<std::string>();
    if ((opcoes.CaseInsensitive || opcoes.PartialKey) && sp && !atual.IsEmptyOrNull()) {
      std::u32string a = opcoes.CaseInsensitive ? utf8::Decode(qv::text::Minusculas(atual.AsString()))
                                                : utf8::Decode(atual.AsString());
      std::u32string p = opcoes.CaseInsensitive ? utf8::Decode(qv::text::Minusculas(*sp)) : utf8::Decode(*sp);
      // A prefix test: "An" finds "Ana". std::u32string::compare stops at the end of the shorter
      // text, so a stored value shorter than the key simply does not match.
      if (opcoes.PartialKey) return a.compare(0, p.size(), p) == 0;
      return a == p;
    }
    return atual == procurado;
  };
  for (std::size_t pos = 0; pos < visiveis_.size(); ++pos) {
    const auto& linha = linhas_[visiveis_[pos]];
    bool ok = true;
    for (std::size_t k = 0; k < indices.size() && ok; ++k)
      ok = confere(linha[static_cast<std::size_t>(indices[k])], valores[k]);
    if (ok) {
      cursor_ = static_cast<int>(pos);
      eof_ = bof_ = false;
      Notifica(&DataSetObserver::Scrolled);
      return true;
    }
  }
  return false;
}

// While filtering is off the new filter is only kept; SetFiltered applies it later.
void DataSet::SetFilter(Filtro filtro) {
  filtro_ = std::move(filtro);
  if (Active() && filtrado_) {
    ConfirmaEdicao();
    Reconstroi(-1);
    Notifica(&DataSetObserver::DataSetChanged);
  }
}

void DataSet::SetFiltered(bool ativo) {
  if (ativo == filtrado_) return;
  filtrado_ = ativo;
  if (Active()) {
    ConfirmaEdicao();
    Reconstroi(-1);
    Notifica(&DataSetObserver::DataSetChanged);
  }
}

// "NOME DESC; DATA" gives NOME descending and DATA ascending.
std::vector<DataSet::ChaveIndice> DataSet::ChavesIndice() const {
  std::vector<ChaveIndice> chaves;
  for (const auto& parte : detail_dataset::Separa(indice_)) {
    ChaveIndice k{parte, false};
    const auto esp = parte.rfind(' ');
    // Only a last word DESC, in either case, is a direction. Any other last word stays part of the
    // name, so a field name may contain spaces.
    if (esp != std::string::npos && qv::text::IguaisSemCaixa(parte.substr(esp + 1), "DESC")) {
      k.campo = parte.substr(0, esp);
      while (!k.campo.empty() && k.campo.back() == ' ') k.campo.pop_back();
      k.desc = true;
    }
    chaves.push_back(std::move(k));
  }
  return chaves;
}

void DataSet::SetIndexFieldNames(std::string_view campos) {
  const std::string anterior = indice_;
  indice_ = std::string(campos);
  if (Active()) {
    ConfirmaEdicao();
    // The storage index is noted after the post, so that the same row stays current although its
    // position in the new order differs.
    const std::int64_t atual = cursor_ >= 0 ? static_cast<std::int64_t>(visiveis_[static_cast<std::size_t>(cursor_)]) : -1;
    try {
      Reconstroi(atual);
    } catch (...) {
      // An unknown field name shows up only while the view is being built. The former order is put
      // back and the view rebuilt with it before the error goes on to the caller.
      indice_ = anterior;
      Reconstroi(atual);
      throw;
    }
    Notifica(&DataSetObserver::DataSetChanged);
  }
}

// Adds the stored values of the visible rows, so a value still in the edit buffer does not count.
// Each type is summed in its own kind, which keeps money out of floating point; with no value at
// all the result is Null, not zero.
Variant DataSet::Soma(std::string_view campo) const {
  const Field& f = FieldByName(campo);
  const auto i = static_cast<std::size_t>(f.Index());
  bool algum = false;
  if (IsInteiro(f.DataType())) {
    std::int64_t s = 0;
    for (auto r : visiveis_)
      if (!linhas_[r][i].IsEmptyOrNull()) {
        s += linhas_[r][i].AsInt64();
        algum = true;
      }
    return algum ? Variant(s) : Variant::Null();
  }
  if (f.DataType() == ftCurrency) {
    qv::data::Currency s;
    for (auto r : visiveis_)
      if (!linhas_[r][i].IsEmptyOrNull()) {
        s += linhas_[r][i].AsCurrency();
        algum = true;
      }
    return algum ? Variant(s) : Variant::Null();
  }
  if (f.DataType() != ftFloat) throw DataError("Campo '" + f.FieldName() + "' não é numérico");
  double s = 0;
  for (auto r : visiveis_)
    if (!linhas_[r][i].IsEmptyOrNull()) {
      s += linhas_[r][i].AsDouble();
      algum = true;
    }
  return algum ? Variant(s) : Variant::Null();
}

int DataSet::Contagem(std::string_view campo) const {
  const auto i = static_cast<std::size_t>(FieldByName(campo).Index());
  int n = 0;
  for (auto r : visiveis_)
    if (!linhas_[r][i].IsEmptyOrNull()) ++n;
  return n;
}

// Nulls do not count in the divisor: 10, null and 20 average 15. Integers are divided as doubles,
// so 1 and 2 give 1.5, while money stays Currency.
Variant DataSet::Media(std::string_view campo) const {
  const Variant soma = Soma(campo);
  // A sum that is not null means at least one value was counted, so the divisions below never see
  // zero.
  if (soma.IsNull()) return soma;
  const int n = Contagem(campo);
  if (const auto* c = soma.Get<qv::data::Currency>()) return *c / n;
  return soma.AsDouble() / n;
}

// Skips nulls and is Null when no visible row has a value. The order is that of Variant::Compare,
// so it is not limited to numeric fields; Maximo works the same way.
Variant DataSet::Minimo(std::string_view campo) const {
  const auto i = static_cast<std::size_t>(FieldByName(campo).Index());
  Variant m = Variant::Null();
  for (auto r : visiveis_) {
    const Variant& v = linhas_[r][i];
    if (!v.IsEmptyOrNull() && (m.IsNull() || Variant::Compare(v, m) < 0)) m = v;
  }
  return m;
}

Variant DataSet::Maximo(std::string_view campo) const {
  const auto i = static_cast<std::size_t>(FieldByName(campo).Index());
  Variant m = Variant::Null();
  for (auto r : visiveis_) {
    const Variant& v = linhas_[r][i];
    if (!v.IsEmptyOrNull() && (m.IsNull() || Variant::Compare(v, m) > 0)) m = v;
  }
  return m;
}

// Takes over the structure, presentation and hiding rule of origem, and its rows if asked. Rows of
// this dataset are lost in either case.
void DataSet::CopyFrom(const DataSet& origem, bool comDados) {
  if (&origem == this) return;
  Close();
  defs_ = origem.defs_;
  IndexaDefs();
  // Dropped before CreateDataSet, which would otherwise carry this dataset's earlier labels over
  // to fields of the same name.
  campos_.clear();
  IndexaCampos();
  filtro_ = nullptr;
  filtrado_ = false;
  ocultas_ = origem.ocultas_;
  // No sort or filter is set here: the visible rows are copied in the order origem shows them, so
  // storage order already reproduces its view.
  indice_.clear();
  if (defs_.empty()) return;
  CreateDataSet();
  for (std::size_t i = 0; i < campos_.size() && i < origem.campos_.size(); ++i) {
    CopiaApresentacao(*origem.campos_[i], *campos_[i]);
  }
  if (comDados) {
    // The visible rows never include a hidden one, so the loop below adds no row twice.
    for (auto r : origem.visiveis_) linhas_.push_back(origem.linhas_[r]);
    // The hidden rows the filter shows go along, hidden still.
    if (ocultas_)
      for (const auto& linha : origem.linhas_)
        if (ocultas_(Registro(&origem, &linha)) && origem.PassaFiltro(linha)) linhas_.push_back(linha);
    Reconstroi(-1);
  }
  Notifica(&DataSetObserver::DataSetChanged);
}

// Null and repeated registrations are ignored, so an observer is called once per event however
// often it was added.
void DataSet::AddObserver(DataSetObserver* o) {
  if (o && std::find(observadores_.begin(), observadores_.end(), o) == observadores_.end()) observadores_.push_back(o);
}

void DataSet::RemoveObserver(DataSetObserver* o) {
  observadores_.erase(std::remove(observadores_.begin(), observadores_.end(), o), observadores_.end());
}

// Calls to disable can nest, and only the last matching enable speaks. Its one DataSetChanged
// stands for every notice held back meanwhile; a call too many is ignored.
void DataSet::EnableControls() {
  if (controlesDesligados_ == 0) return;
  if (--controlesDesligados_ == 0) Notifica(&DataSetObserver::DataSetChanged);
}

void DataSet::Notifica(void (DataSetObserver::*evento)(DataSet&)) {
  if (controlesDesligados_ > 0) return;
  // Walks a copy because an observer may add or remove itself, or another, inside its callback,
  // which would upset a loop over the live list.
  const auto copia = observadores_;
  for (auto* o : copia) (o->*evento)(*this);
}

void DataSet::NotificaCampo(int indice) {
  if (controlesDesligados_ > 0) return;
  const auto copia = observadores_;
  for (auto* o : copia) o->RecordChanged(*this, indice);
}

// The state is stored before the notice goes out, so observers read the new one. Setting the same
// state again tells nobody.
void DataSet::MudaEstado(DataSetState s) {
  if (s == state_) return;
  state_ = s;
  Notifica(&DataSetObserver::StateChanged);
}

}  // namespace qv::data
