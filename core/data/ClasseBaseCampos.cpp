// TClasseBase: its fields and filters, and the SQL of its reads and writes over its table.

#include "core/data/ClasseBase.h"

#include "core/base/Erros.h"
#include "core/data/Mapeamento.h"
#include "core/net/Notificador.h"
#include "core/net/Sessao.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/text/Documentos.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace qv::core {

namespace classebase_detail {


// Keeps one record as a list of mapped fields, turns those fields and a list of filters into SQL
// text, and loads answered rows back into the fields. The first field's table is the record's own;
// fields linked to other tables are read through outer joins, whose aliases one plan assigns so
// that columns and conditions agree. Reads pour values by position, so the order of the SELECT
// columns must match the order of the fields. Each field holds a current and an old value, and the
// UPDATE writes the columns where they differ. Keys may be reserved numbers that get their value
// late, on first use or during the INSERT.
bool TextoEmBranco(const Variant& v) {
  auto s = v.Get<std::string>();
  if (!s) return false;
  return qv::text::Apara(*s).empty();
}

// Empty, Null, "", "0" or 0: a key that still has to be given.
bool ChaveVazia(const Variant& v) {
  // The text comparison below is exact: "0" counts as missing, but "00" counts as given. Text made
  // only of blanks is caught here.
  if (v.IsEmptyOrNull() || TextoEmBranco(v)) return true;
  if (auto s = v.Get<std::string>()) return *s == "0";
  if (v.IsNumeric()) return v.TryDouble().value_or(0) == 0;
  return false;
}

// Only Null is replaced, by the zero or empty text of the field's type. Empty passes through, and
// so does the Null of types without a natural zero, such as dates.
Variant NuloComoPadrao(const TCampos& c, const Variant& v) {
  if (!v.IsNull()) return v;
  if (IsTexto(c.TipoCampo())) return Variant(std::string());
  if (qv::data::IsInteiro(c.TipoCampo())) return Variant(std::int64_t{0});
  if (c.TipoCampo() == ftFloat) return Variant(0.0);
  if (c.TipoCampo() == ftCurrency) return Variant(Currency());
  return v;
}

// A value read from the server, in the form of the field's type when it converts cleanly.
Variant ParaTipo(const Variant& v, TFieldType tipo) {
  // Empty also becomes Null, so a field loaded from a row never has an Empty old value.
  // MontaUpdate relies on that: Empty there means that no old value was loaded.
  if (v.IsEmptyOrNull()) return Variant::Null();
  const std::string* s = v.Get<std::string>();
  switch (tipo) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
      // Text that does not parse falls through and is returned as it came, so an odd value stays
      // visible instead of turning into 0 or Null. The other types do the same.
      if (s) {
        if (auto i = qv::data::ParseInteiro(*s)) return Variant(*i);
      }
      return v;
    case ftFloat:
      if (auto d = v.TryDouble()) return Variant(*d);
      return v;
    case ftCurrency:
      if (v.Get<Currency>()) return v;
      if (s) {
        if (auto c = Currency::Parse(*s)) return Variant(*c);
      } else if (auto i = v.Get<std::int64_t>()) {
        return Variant(Currency::FromInt(*i));
      } else if (auto d = v.Get<double>()) {
        return Variant(Currency::FromDouble(*d));
      }
      return v;
    case ftDate:
      // A text with a time part is accepted too: if it is not a plain date, it is parsed as date
      // and time and only the date is kept.
      if (s) {
        if (auto d = Date::Parse(*s)) return Variant(*d);
        if (auto dt = DateTime::Parse(*s)) return Variant(dt->GetDate());
      }
      return v;
    case ftTime:
      if (s) {
        // Twelve characters are exactly "10:20:30.123"; further digits of the fraction are dropped
        // before parsing.
        if (auto t = Time::Parse(s->substr(0, 12))) return Variant(*t);
      }
      return v;
    case ftDateTime:
    case ftTimeStamp:
      if (s) {
        // PostgreSQL writes microseconds; the program keeps milliseconds.
        std::string texto = *s;
        // The search starts at position 10, past a date like "2024-05-06". In "2024-05-06
        // 10:20:30.123456" the point is at 19, so the text is cut to 23 characters and ends in
        // ".123". A fraction of three digits or fewer is left alone.
        if (auto ponto = texto.find('.', 10); ponto != std::string::npos && texto.size() > ponto + 4)
          texto.resize(ponto + 4);
        if (auto dt = DateTime::Parse(texto)) return Variant(*dt);
        if (auto d = Date::Parse(texto)) return Variant(DateTime(*d, Time()));
      }
      return v;
    case ftString:
    case ftMemo:
    case ftWideMemo:
      if (!s) return Variant(v.AsString());
      return v;
    default:
      return v;
  }
}

// The edit mask and display format of a field of a special kind.
std::string_view Mascara(TTipoEspecial t) {
  switch (t) {
    case teCPF: return "999\\.999\\.999\\-99;1";
    case teCNPJ: return qv::text::kMascaraEdicaoCNPJ;
    case teCEP: return "99999\\-999;1";
    case teTelefone: return "\\(99\\)9999-9999;1";
    case teCelular: return "\\(99\\)99999-9999;1";
    case tePlaca: return "LLL-9999;1";
    case teNbs: return "0\\.0000\\.00\\.00;0";
    default: return {};
  }
}

// An empty result means the kind has no format of its own, and AplicaApresentacao then leaves the
// data field's format untouched.
std::string_view Formato(TTipoEspecial t) {
  switch (t) {
    case tefloat02: return "###,###,##0.00";
    case teFloat03: return "###,###,##0.000";
    case teFloat04: return "###,###,##0.0000";
    case teFloat06: return "###,###,##0.000000";
    case TePercentual: return "#0'%'";
    default: return {};
  }
}

}  // namespace classebase_detail

using namespace classebase_detail;

// The join plan made by PlanoJuncoes. The first two lists run in step, one entry for each join;
// the third runs in step with campos_, so an index in one kind of list means nothing in the other.
struct TClasseBase::Juncoes {
  std::vector<std::string> clausulas;
  std::vector<std::string> aliasDaClausula;  // the alias each clause joins
  std::vector<std::string> alias;  // per field; empty for the own table
};

// The first mapped field decides the table, so moving another table's field to the front of the
// mapping would change the target of every statement. The static empty text keeps the returned
// reference valid when there are no fields.
const std::string& TClasseBase::TabelaPropria() const {
  static const std::string vazio;
  return campos_.empty() ? vazio : campos_.front().Tabela();
}

// ---------------------------------------------------------------- fields

TCampos* TClasseBase::CampoByName(std::string_view nome) {
  // Names are compared with case, and the first match in mapping order wins when two fields share
  // a name. The result points into campos_ and is null for an unknown name.
  for (auto& c : campos_)
    if (c.NomeCampo() == nome) return &c;
  return nullptr;
}

const TCampos* TClasseBase::CampoByName(std::string_view nome) const {
  for (const auto& c : campos_)
    if (c.NomeCampo() == nome) return &c;
  return nullptr;
}

// An unknown name gives Empty, while a known field holding Null gives its type's default. Reading
// a field with a reserved key may ask the server for the number first, so this read can change the
// record although it is const.
Variant TClasseBase::GetCampo(std::string_view nome) const {
  const TCampos* c = CampoByName(nome);
  if (!c) return Variant();
  if (c->ChaveReservada()) ResolveChaveReservada(*c);
  return NuloComoPadrao(*c, c->Valor());
}

void TClasseBase::ResolveChaveReservada(const TCampos& c) const {
  // The value is wanted before the batch is sent (a statement composed by hand, a file named by it):
  // the server draws the batch's keys now and they are written as the numbers it handed out.
  const std::uint64_t chave = c.ChaveReservada();
  const auto valor = GatewaySQL().ChaveReservada(chave, nomeClasse_);
  // The method is const because reads call it, yet the number has to be stored in the field so
  // that later reads need not ask again.
  auto& campo = const_cast<TCampos&>(c);
  // The database's key is known only once the INSERT has run: the record waits for its answer.
  if (!valor && c.ChaveDoBanco()) return;
  // Without an answer the reservation is dropped. With one, the number is stored only if the field
  // still carries the reservation that was asked about, so one replaced during the call is not
  // overwritten.
  if (!valor) campo.SetChaveReservada(0);
  else if (campo.ChaveReservada() == chave) campo.SetValor(Variant(*valor));
}

Variant TClasseBase::GetCampoOuErro(std::string_view nome) const {
  if (!CampoExiste(nome))
    throw AppError("Campo " + std::string(nome) + " da classe " + nomeClasse_ + " não localizado",
                   "Programador favor verificar");
  return GetCampo(nome);
}

// Takes the stored old value as it is, with the same defaults for Null as GetCampo, and never
// resolves a reserved key.
Variant TClasseBase::GetCampoOld(std::string_view nome) const {
  const TCampos* c = CampoByName(nome);
  if (!c) return Variant();
  return NuloComoPadrao(*c, c->ValorOld());
}

// A name that is not mapped is ignored without an error. Callers that need to know use CampoExiste
// first.
void TClasseBase::SetCampo(std::string_view nome, Variant valor) {
  if (TCampos* c = CampoByName(nome)) c->SetValor(std::move(valor));
}

// Judges what GetCampo returns, after its defaults: a Null text arrives as "" and counts as empty,
// while a Null integer arrives as 0 and counts as filled.
bool TClasseBase::CampoNuloOuVazio(std::string_view nome) const {
  Variant v = GetCampo(nome);
  return v.IsEmptyOrNull() || (v.Get<std::string>() && v.Get<std::string>()->empty());
}

void TClasseBase::LimpaCampos() {
  for (auto& c : campos_) {
    c.SetValor(Variant::Null());
    c.SetValorOld(Variant::Null());
    // Cleared last, so the record ends up unmarked whatever the two setters do to the flag.
    c.SetAlterado(false);
  }
}

// Reads the stored values directly, not through GetCampo, so printing a record does not make the
// server draw its reserved keys.
std::string TClasseBase::ToString() const {
  std::string r;
  for (const auto& c : campos_) r += c.NomeCampo() + "=" + c.Valor().AsString() + "\n";
  return r;
}

std::string TClasseBase::OldToString() const {
  std::string r;
  for (const auto& c : campos_) r += c.NomeCampo() + "=" + c.ValorOld().AsString() + "\n";
  return r;
}

// Values go to fields by position, in the column order MontaSelect gives without a dataset. Extra
// values are ignored, and fields beyond the end of a short row keep what they had.
void TClasseBase::CarregaLinha(const std::vector<Variant>& valores, bool comOld) {
  const std::size_t n = std::min(valores.size(), campos_.size());
  for (std::size_t i = 0; i < n; ++i) {
    Variant v = ParaTipo(valores[i], campos_[i].TipoCampo());
    // The old value is copied before the move on the next line empties v.
    if (comOld) campos_[i].SetValorOld(v);
    campos_[i].SetValor(std::move(v));
  }
  if (comOld) valorOldCarregado_ = true;
}

// The current values of the other record become the old values here, matched by name. An UPDATE
// then writes the differences between the two records; fields the other one lacks keep their old
// value.
void TClasseBase::CopiaValoresOld(const TClasseBase& origem) {
  for (auto& c : campos_)
    if (const TCampos* o = origem.CampoByName(c.NomeCampo())) c.SetValorOld(o->Valor());
  valorOldCarregado_ = true;
}

// Has to run before the rows of each answer, because Linha loads a row only while this counter is
// zero.
void TClasseBase::InicioResposta(const std::vector<ColunaSQL>&) { linhasRecebidas_ = 0; }

void TClasseBase::Linha(const std::vector<Variant>& valores) {
  // The first row wins; Read decides what more rows mean.
  if (linhasRecebidas_ == 0) CarregaLinha(valores, true);
  ++linhasRecebidas_;
}

// ---------------------------------------------------------------- filters

void TClasseBase::SetFiltro(std::string_view nome, TComparacao tipo, Variant valor, Variant valorFinal, bool pFixo) {
  std::string_view classe, prop = nome;
  if (auto ponto = nome.find('.'); ponto != std::string_view::npos) {
    classe = nome.substr(0, ponto);
    prop = nome.substr(ponto + 1);
  }
  // "TCliente.NOME" looks first for a field of that class with that name. If there is none, or the
  // name has no class part, the first field called NOME is taken. With no match at all it throws
  // before the list is touched.
  const TCampos* campo = nullptr;
  if (!classe.empty())
    for (const auto& c : campos_)
      if (c.NomeClasse() == classe && c.NomeCampo() == prop) {
        campo = &c;
        break;
      }
  if (!campo) campo = CampoByName(prop);
  if (!campo)
    throw AppError("Campo " + std::string(prop) + " da classe " + nomeClasse_ + " não localizado",
                   "Programador favor verificar");
  TFiltro f;
  f.Setpropriedade(std::string(prop));
  // Table and column are copied into the filter because ColunaDoFiltro compares them, together
  // with the property name, to find the field again and give it the right alias.
  f.SetTabela(campo->Tabela());
  f.SetCampoBancoDados(campo->NomeBancoDados());
  f.SetTipoCampo(campo->TipoCampo());
  f.SetComparacao(tipo);
  f.SetValor(std::move(valor));
  f.SetValorFinal(std::move(valorFinal));
  f.SetFixo(pFixo);
  filtros_.push_back(std::move(f));
}

void TClasseBase::SetFiltroLista(std::string_view nome, TComparacao tipo, TListaIn lista, bool pFixo) {
  SetFiltro(nome, tipo, Variant(), Variant(), pFixo);
  // Relies on SetFiltro appending at the end; if that throws, this line is not reached and no
  // other filter receives the list.
  filtros_.back().SetLista(std::move(lista));
}

void TClasseBase::LimpaFiltro() {
  std::erase_if(filtros_, [](const TFiltro& f) { return !f.Fixo(); });
}

// Returns the first filter on the property, even if several exist. The pointer leads into
// filtros_, so do not hold it while filters are added or cleared.
TFiltro* TClasseBase::FiltroByName(std::string_view nome) {
  for (auto& f : filtros_)
    if (f.propriedade() == nome) return &f;
  return nullptr;
}

void TClasseBase::AddFiltro(TFiltro filtro) { filtros_.push_back(std::move(filtro)); }

TFiltro* TClasseBase::GetPesquisa(int i) {
  if (i < 0 || i >= GetFiltrosCount()) return nullptr;
  return &filtros_[static_cast<std::size_t>(i)];
}

// Narrows a search to the session's network or company and leaves out rows marked as excluded. A
// filter with the same property and comparison is not added twice, so repeated calls do not pile
// up conditions. Nothing is added when no company is logged in.
void TClasseBase::AntesDePesquisar() {
  if (EmpresaLogada() <= 0 || campos_.empty()) return;
  auto jaTem = [&](std::string_view prop, TComparacao tipo) {
    return std::any_of(filtros_.begin(), filtros_.end(),
                       [&](const TFiltro& f) { return f.propriedade() == prop && f.Comparacao() == tipo; });
  };
  const ISessao& s = *Sessao();
  // REDE takes precedence: a class with both fields is filtered by network and not by company.
  if (CampoExiste("REDE")) {
    if (!jaTem("REDE", tcIgual)) SetFiltro("REDE", tcIgual, Variant(s.IDRede()));
  } else if (CampoExiste("CODEMPRESA")) {
    if (!jaTem("CODEMPRESA", tcIgual)) SetFiltro("CODEMPRESA", tcIgual, Variant(s.IDEmpresa()));
  }
  // Added as fixed, so LimpaFiltro leaves it in place.
  if (CampoExiste("EXCLUIDO") && !jaTem("EXCLUIDO", tcDiferente)) SetFiltro("EXCLUIDO", tcDiferente, "S", {}, true);
}

// ---------------------------------------------------------------- SQL composition

TClasseBase::Juncoes TClasseBase::PlanoJuncoes() const {
  Juncoes j;
  j.alias.resize(campos_.size());
  // Maps a join path to its alias. Fields reached through the same table and the same pair of
  // columns share one join; a different foreign key to the same table gets a join of its own.
  std::map<std::string, std::string> porCaminho;
  const std::string& propria = TabelaPropria();
  auto alias = [&](const std::string& caminho, const std::string& tabela, const std::string& condicao) {
    auto it = porCaminho.find(caminho);
    if (it != porCaminho.end()) return it->second;
    std::string a = "j" + std::to_string(porCaminho.size() + 1);
    porCaminho.emplace(caminho, a);
    std::string cond = condicao;
    // "@" stands for the alias, which is known only here. With "@.ID = PEDIDO.IDCLIENTE" as the
    // first path, the clause becomes "LEFT OUTER JOIN CLIENTE j1 ON j1.ID = PEDIDO.IDCLIENTE".
    for (std::size_t p; (p = cond.find("@")) != std::string::npos;) cond.replace(p, 1, a);
    j.clausulas.push_back("LEFT OUTER JOIN " + tabela + " " + a + " ON " + cond);
    j.aliasDaClausula.push_back(a);
    return a;
  };
  for (std::size_t i = 0; i < campos_.size(); ++i) {
    const TCampos& c = campos_[i];
    if (!c.Ligado(propria)) continue;
    const std::string caminho1 = c.Tabela() + '\x1f' + c.CampoLigacao() + '\x1f' + c.CampoForenkey();
    std::string a1 = alias(caminho1, c.Tabela(), "@." + c.CampoLigacao() + " = " + propria + "." + c.CampoForenkey());
    if (c.TabelaLigacaoSecundario().empty()) {
      j.alias[i] = a1;
      continue;
    }
    // The second step hangs on the alias of the first, so its key starts with the whole first
    // path. It is added after that one, which means a clause refers only to the own table or to an
    // earlier alias. MontaSelect depends on this order.
    const std::string caminho2 = caminho1 + '\x1e' + c.TabelaLigacaoSecundario() + '\x1f' +
                                 c.ColunaLigacaoSecundario() + '\x1f' + c.ForenkeyLigacaoSecundaria();
    j.alias[i] = alias(caminho2, c.TabelaLigacaoSecundario(),
                       "@." + c.ColunaLigacaoSecundario() + " = " + a1 + "." + c.ForenkeyLigacaoSecundaria());
  }
  return j;
}

std::string TClasseBase::ColunaDoCampo(const TCampos& c, const Juncoes& j) const {
  // The position comes from the field's address, so c must be an element of campos_ and not a
  // copy, and j must have been planned from the same list.
  const auto i = static_cast<std::size_t>(&c - campos_.data());
  const std::string& a = j.alias[i];
  return (a.empty() ? TabelaPropria() : a) + "." + c.NomeBancoDados();
}

namespace classebase_detail {
// Whether the text names a column of the alias ("j1." not inside "xj1." nor "j11.").
bool UsaAlias(std::string_view texto, std::string_view alias) {
  const std::string alvo = std::string(alias) + ".";
  for (auto p = texto.find(alvo); p != std::string_view::npos; p = texto.find(alvo, p + 1)) {
    const bool inicio = p == 0 || !(std::isalnum(static_cast<unsigned char>(texto[p - 1])) || texto[p - 1] == '_');
    if (inicio) return true;
  }
  return false;
}
// Dots are allowed, so "esquema.tabela" passes; an empty text, a leading digit, blanks, quotes and
// other signs do not.
bool Identificador(std::string_view s) {
  if (s.empty() || std::isdigit(static_cast<unsigned char>(s.front()))) return false;
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isalnum(c) || c == '_' || c == '.'; });
}
}  // namespace classebase_detail

std::string TClasseBase::ColunaDoFiltro(const TFiltro& f, const Juncoes& j) const {
  for (const auto& c : campos_)
    if (c.NomeCampo() == f.propriedade() && c.Tabela() == f.Tabela() && c.NomeBancoDados() == f.CampoBancoDados())
      return ColunaDoCampo(c, j);
  // A ready filter added by code for a column outside the mapping: only plain identifiers pass.
  if (!Identificador(f.Tabela()) || !Identificador(f.CampoBancoDados()))
    throw AppError("Filtro inválido na classe " + nomeClasse_, "Programador favor verificar");
  // Such a column is written with the table name itself and gets no join alias.
  return f.Tabela() + "." + f.CampoBancoDados();
}

// Gives an empty text for an unknown property. The plan depends only on campos_, so the alias is
// the one MontaSelect would use; but MontaSelect with a dataset leaves out joins that its own
// columns and filters do not name.
std::string TClasseBase::ColunaDaPropriedade(std::string_view nome) const {
  const TCampos* c = CampoByName(nome);
  if (!c) return {};
  return ColunaDoCampo(*c, PlanoJuncoes());
}

// Returns the conditions joined by AND, without the word WHERE, and an empty text when there are
// no filters.
std::string TClasseBase::MontaCondicao() const {
  Juncoes j = PlanoJuncoes();
  std::string r;
  for (const auto& f : filtros_) {
    if (!r.empty()) r += " AND ";
    r += f.Condicao(ColunaDoFiltro(f, j));
  }
  return r;
}

std::string TClasseBase::MontaSelect(const qv::data::DataSet* destino) const {
  Juncoes j = PlanoJuncoes();
  std::string cols;
  auto adiciona = [&](const std::string& c) {
    if (!cols.empty()) cols += ", ";
    cols += c;
  };
  if (destino && destino->FieldCount() > 0) {
    // Answers are poured by position into the data fields, so the dataset's order is the contract.
    for (int i = 0; i < destino->FieldCount(); ++i) {
      const auto& f = destino->Fields(i);
      // Fields of other kinds are not filled from the answer, so they must not take up a position
      // in the column list.
      if (f.Kind() != qv::data::FieldKind::Data) continue;
      const TCampos* c = CampoByName(f.FieldName());
      // The exact name is tried first; only if it fails is case ignored, and then the last such
      // field in the mapping is taken.
      if (!c)
        for (const auto& k : campos_)
          if (qv::text::IguaisSemCaixa(k.NomeCampo(), f.FieldName())) c = &k;
      // NULL holds the place of a field the class does not map; leaving it out would shift every
      // later value by one field.
      adiciona(c ? ColunaDoCampo(*c, j) : "NULL");
    }
  } else {
    for (const auto& c : campos_) adiciona(ColunaDoCampo(c, j));
  }
  std::string cond;
  for (const auto& f : filtros_) {
    if (!cond.empty()) cond += " AND ";
    cond += f.Condicao(ColunaDoFiltro(f, j));
  }
  // A dataset that reads no column of a joined table needs no join: the joins are outer look-ups,
  // and one left in makes the server match every row against the joined table for nothing (a
  // list of 100,000 slips against the view of their titles' clients).
  std::vector<bool> usada(j.clausulas.size(), destino == nullptr || destino->FieldCount() == 0);
  // Goes backwards because a join may be needed only by a later one. If the columns name just j2,
  // and j2 joins on a column of j1, then j2 is marked first and its clause keeps j1.
  for (std::size_t k = j.clausulas.size(); k-- > 0;) {
    if (usada[k]) continue;
    auto le = [&](const std::string& texto) { return classebase_detail::UsaAlias(texto, j.aliasDaClausula[k]); };
    usada[k] = le(cols) || le(cond);
    for (std::size_t m = k + 1; !usada[k] && m < j.clausulas.size(); ++m) usada[k] = usada[m] && le(j.clausulas[m]);
  }
  std::string sql = "SELECT " + cols + " FROM " + TabelaPropria();
  for (std::size_t k = 0; k < j.clausulas.size(); ++k)
    if (usada[k]) sql += " " + j.clausulas[k];
  if (!cond.empty()) sql += " WHERE " + cond;
  // Sorts by the first selected column: the first mapped field, or the first data field of the
  // dataset.
  sql += " order by 1";
  return sql;
}

bool TClasseBase::CampoProprioGravavel(const TCampos& c) const {
  return !c.Ligado(TabelaPropria()) && !c.EForeignKey() && !c.NomeBancoDados().empty();
}

// When no own field is marked as key, the first mapped field serves as the key. The pointers lead
// into campos_.
std::vector<const TCampos*> TClasseBase::CamposChave() const {
  std::vector<const TCampos*> r;
  for (const auto& c : campos_)
    if (c.key() && !c.Ligado(TabelaPropria())) r.push_back(&c);
  if (r.empty() && !campos_.empty()) r.push_back(&campos_.front());
  return r;
}

// True only for the first own key field; further parts of a composite key give false. Fields are
// compared by address, and unlike CamposChave there is no fallback to the first field.
bool TClasseBase::NumeraALinha(const TCampos& c) const {
  for (const auto& k : campos_)
    if (k.key() && !k.Ligado(TabelaPropria())) return &k == &c;
  return false;
}

std::string TClasseBase::CondicaoChave() const {
  std::string r;
  bool algumValor = false;
  for (const TCampos* c : CamposChave()) {
    if (!r.empty()) r += " AND ";
    // One given part is enough: a composite key of 5 and 0 yields both conditions, while 0 and 0
    // throws below, since a part may rightly be zero.
    if (!ChaveVazia(c->Valor())) algumValor = true;
    r += c->NomeBancoDados() + " = " + SqlLiteral(c->Valor(), c->TipoCampo());
  }
  // Without a key the statement would reach every row of the table.
  if (!algumValor) throw AppError("Erro Classe", "Registro sem valor de chave em " + nomeClasse_);
  return r;
}

namespace {

// Column assignments in mapping order. Two properties mapped on one column write it once: the later
// property's value wins, in the place of the first.
struct Atribuicoes {
  // Column and literal, in step with chaves by index; Poe is what keeps the two lists equally
  // long.
  std::vector<std::pair<std::string, std::string>> itens;
  // The reserved key a column takes in place of its literal (0: the literal).
  std::vector<std::uint64_t> chaves;
  void Poe(const std::string& coluna, std::string literal, std::uint64_t chave = 0) {
    for (std::size_t i = 0; i < itens.size(); ++i)
      if (itens[i].first == coluna) {
        itens[i].second = std::move(literal);
        // Overwritten even with 0, so a later literal also cancels the reservation an earlier
        // property put on the column.
        chaves[i] = chave;
        return;
      }
    itens.emplace_back(coluna, std::move(literal));
    chaves.push_back(chave);
  }
};

}  // namespace

// There is one text part more than there are keys, and a placeholder goes between neighbours: the
// parts "... VALUES (" and ", 'x')" with one key give "... VALUES ($1, 'x')".
std::string TClasseBase::MontaInsert() const {
  const ComandoComChaves k = MontaInsertComChaves();
  std::string sql = k.partes.front();
  for (std::size_t i = 0; i < k.chaves.size(); ++i) sql += "$" + std::to_string(i + 1) + k.partes[i + 1];
  return sql;
}

TClasseBase::ComandoComChaves TClasseBase::MontaInsertComChaves() const {
  Atribuicoes a;
  std::string retorno;
  std::vector<std::uint64_t> devolvidas;
  for (const auto& c : campos_) {
    if (!CampoProprioGravavel(c)) continue;
    std::string literal;
    // Tested before the general reserved key: a field that is both must be left out of the column
    // list and come back through RETURNING, not be bound as a parameter.
    if (c.ChaveDoBanco() && ChaveVazia(c.Valor())) {
      // The column's default numbers the row, and the INSERT answers the number back.
      retorno += (retorno.empty() ? " RETURNING " : ", ") + c.NomeBancoDados();
      // Kept in the order of the RETURNING columns, so the first value answered belongs to the
      // first entry here.
      devolvidas.push_back(c.ChaveReservada());
      continue;
    }
    if (c.ChaveReservada() && ChaveVazia(c.Valor())) {
      // A key the server draws in the save's own request, bound as a parameter.
      a.Poe(c.NomeBancoDados(), {}, c.ChaveReservada());
      continue;
    }
    if (c.key() && ChaveVazia(c.Valor())) {
      continue;  // the database's default gives it
    } else {
      const Variant& v = c.Valor();
      // A column without a value is left out rather than written as null, so its default in the
      // database applies. MontaUpdate, in contrast, writes null.
      if (v.IsEmptyOrNull()) continue;
      // Blank text cannot be a number or a date, so it counts as no value there; in a text field
      // it is written as it is.
      if (TextoEmBranco(v) && !IsTexto(c.TipoCampo())) continue;
      literal = SqlLiteral(v, c.TipoCampo());
    }
    a.Poe(c.NomeBancoDados(), std::move(literal));
  }
  std::string cols;
  for (const auto& [c, l] : a.itens) cols += (cols.empty() ? "" : ", ") + c;
  ComandoComChaves r;
  std::string texto = "INSERT INTO " + TabelaPropria() + " (" + cols + ") VALUES (";
  for (std::size_t i = 0; i < a.itens.size(); ++i) {
    if (i) texto += ", ";
    if (a.chaves[i]) {
      r.partes.push_back(std::move(texto));
      r.chaves.push_back(a.chaves[i]);
      // A string that was moved from has no guaranteed content, so it is emptied before the next
      // part is built. A key in last place thus leaves just ")" and the RETURNING for the final
      // part.
      texto.clear();
    } else {
      texto += a.itens[i].second;
    }
  }
  r.partes.push_back(texto + ")" + retorno);
  r.devolvidas = std::move(devolvidas);
  return r;
}

// Gives an empty text when no column changed, so the caller must check for it before sending. In
// that case the key is not checked either, since CondicaoChave runs only once there is something
// to set.
std::string TClasseBase::MontaUpdate() const {
  Atribuicoes a;
  for (const auto& c : campos_) {
    if (!CampoProprioGravavel(c) || c.key()) continue;
    // An Empty old value means nothing is known of the row, so the column is written even if it
    // may be equal.
    const bool alterado = c.ValorOld().IsEmpty() || !(c.Valor() == c.ValorOld());
    if (!alterado) continue;
    const Variant& v = c.Valor();
    // An explicit null is needed here: leaving the column out would keep the earlier value in the
    // row.
    a.Poe(c.NomeBancoDados(), v.IsEmptyOrNull() || (TextoEmBranco(v) && !IsTexto(c.TipoCampo()))
                                  ? std::string("null")
                                  : SqlLiteral(v, c.TipoCampo()));
  }
  std::string set;
  for (const auto& [c, l] : a.itens) {
    if (!set.empty()) set += ", ";
    set += c + " = " + l;
  }
  if (set.empty()) return {};
  return "UPDATE " + TabelaPropria() + " SET " + set + " WHERE " + CondicaoChave();
}

// CondicaoChave throws when the key has no value, so the statement is never built without one.
std::string TClasseBase::MontaDelete() const { return "DELETE FROM " + TabelaPropria() + " WHERE " + CondicaoChave(); }

// Replaces class and property names with table and column names, word by word between blanks. If
// TCliente.NOME is mapped to CLIENTE.NM_CLI, "TCliente.NOME, " becomes "CLIENTE.NM_CLI, ". Words
// that do not start with "T", or that match nothing in the mapping, stay as written, and repeated
// blanks are kept.
std::string TClasseBase::ConverteClasseToSQL(std::string_view sql) const {
  const IMapeamento& m = Mapeamento();
  auto converte = [&](std::string_view palavra) -> std::string {
    std::string_view fim;
    if (!palavra.empty() && palavra.back() == ',') {
      fim = ",";
      palavra.remove_suffix(1);
    }
    if (palavra.empty() || palavra.front() != 'T') return std::string(palavra) + std::string(fim);
    std::string_view classe = palavra, prop;
    if (auto p = palavra.find('.'); p != std::string_view::npos) {
      classe = palavra.substr(0, p);
      prop = palavra.substr(p + 1);
    }
    if (!m.ClasseMapeada(classe)) return std::string(palavra) + std::string(fim);
    for (const auto& c : m.GetCamposClasse(classe)) {
      // Fields listed for the class but belonging to another one are skipped, so the table
      // returned is that of the named class.
      if (c.NomeClasse() != classe) continue;
      if (prop.empty()) return c.Tabela() + std::string(fim);
      if (c.NomeCampo() == prop) return c.Tabela() + "." + c.NomeBancoDados() + std::string(fim);
    }
    return std::string(palavra) + std::string(fim);
  };
  std::string r;
  std::size_t ini = 0;
  while (ini < sql.size()) {
    auto fimPalavra = sql.find(' ', ini);
    if (fimPalavra == std::string_view::npos) {
      // A last word without a blank is kept as it is.
      r += sql.substr(ini);
      break;
    }
    r += converte(sql.substr(ini, fimPalavra - ini));
    r += ' ';
    ini = fimPalavra + 1;
  }
  return r;
}

// Defines the dataset's fields from the mapping if it has none, opens it, applies labels and
// masks, and leaves it without rows. A dataset that already has fields keeps them, but any rows in
// it are cleared as well.
void TClasseBase::CriaCamposCDS(qv::data::DataSet& cds, bool Criatodos) {
  if (!cds.HasFields()) {
    const int limite = qtdeCamposPesquisa_ + 2;
    int n = 0;
    for (const auto& c : campos_) {
      // Unless all fields are wanted, only the first ones are created: with qtdeCamposPesquisa_ at
      // 3, the first 5 in mapping order.
      if (!Criatodos && n >= limite) break;
      ++n;
      int size = c.Size();
      if (c.TipoCampo() == ftString && size <= 0) {
        // Only a notice; the field is still created with the size it has. In the numeric case
        // below, the size is also reset to 0.
        Notifica(TmErro, c.NomeCampo() + " - " + nomeClasse_ + " defina o tamanho do campo no mapeamento");
      } else if (qv::data::IsNumerico(c.TipoCampo()) && size > 0) {
        Notifica(TmErro, c.NomeCampo() + " - " + nomeClasse_ +
                             " campos numéricos não podem ter tamanho, corrija o mapeamento");
        size = 0;
      }
      if (!IsTexto(c.TipoCampo())) size = 0;
      if (cds.FindField(c.NomeCampo()) == nullptr) {
        // Two properties with the same name must define one field only; the definitions are
        // searched as well because the fields themselves may not exist before CreateDataSet.
        bool repetido = false;
        for (const auto& d : cds.FieldDefs()) repetido = repetido || d.Name == c.NomeCampo();
        if (!repetido) cds.AddFieldDef(c.NomeCampo(), c.TipoCampo(), size, false);
      }
    }
    cds.CreateDataSet();
  }
  if (!cds.Active()) cds.CreateDataSet();
  AplicaApresentacao(cds);
  for (const auto& c : campos_)
    if (auto* f = cds.FindField(c.NomeCampo()); f && c.requerido()) f->Tag = 99;
  cds.EmptyDataSet();
}

// Data fields are matched by name and those missing from the dataset are skipped. The label is
// always replaced; masks, formats, decimals and flags are set only when the mapping gives one, so
// earlier settings otherwise remain.
void TClasseBase::AplicaApresentacao(qv::data::DataSet& cds) const {
  for (const auto& c : campos_) {
    auto* f = cds.FindField(c.NomeCampo());
    if (!f) continue;
    f->DisplayLabel = c.Descricao();
    if (auto m = Mascara(c.FormatacaoEspecial()); !m.empty()) f->EditMask = std::string(m);
    if (auto fm = Formato(c.FormatacaoEspecial()); !fm.empty()) f->DisplayFormat = std::string(fm);
    if (c.FormatacaoEspecial() == teDinheiro) f->Currency = true;
    if (c.Decimais() > 0) f->Decimais = c.Decimais();
    if (c.FormatacaoEspecial() == teSimNao) f->SimNao = true;
  }
}

}  // namespace qv::core
