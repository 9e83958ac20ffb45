#include "reports/Consulta.h"

#include "core/base/Erros.h"
#include "core/data/GatewaySQL.h"
#include "platform/data/DataSet.h"
#include "platform/data/Utf8.h"
#include "platform/text/Texto.h"
#include "reports/ConsultaInterno.h"

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

namespace qv::reports {

using namespace qv::core;

namespace consulta_detail {

std::mutex& MutexConfiguracao() {
  static std::mutex m;
  return m;
}
TConsulta::FonteAmbiente& FonteAmbienteRegistrada() {
  static TConsulta::FonteAmbiente f;
  return f;
}

bool EhData(TFieldType t) { return t == ftDate || t == ftDateTime || t == ftTimeStamp; }

bool NuloOuBranco(const Variant& v) {
  if (v.IsEmptyOrNull()) return true;
  if (auto s = v.Get<std::string>()) return qv::text::Apara(*s).empty();
  return false;
}

// The date of a range end that carries no time of day; nullopt when it has one (or is no date).
std::optional<Date> DiaInteiro(const Variant& v) {
  if (auto d = v.Get<Date>()) return *d;
  if (auto dt = v.Get<DateTime>()) {
    if (dt->GetTime().Ms() == 0) return dt->GetDate();
    return std::nullopt;
  }
  if (auto s = v.Get<std::string>()) {
    if (auto d = Date::Parse(qv::text::Apara(*s))) return *d;
  }
  return std::nullopt;
}

// A value of a numeric or date column that is Null or blank is the SQL NULL, never ''.
std::string ValorFiltro(const TFiltro& f, bool inicial) {
  const Variant& v = inicial ? f.Valor() : f.ValorFinal();
  if (NuloOuBranco(v) && (IsNumerico(f.TipoCampo()) || EhData(f.TipoCampo()))) return "NULL";
  return f.AsStringSQL(inicial);
}

bool ValorNulo(const TFiltro& f) {
  return NuloOuBranco(f.Valor()) && (IsNumerico(f.TipoCampo()) || EhData(f.TipoCampo()));
}

bool Renderizavel(TComparacao c) {
  return c != tcNotLike && c != tcIsNullOr && c != tcRegexNotMatch && c != tcRegexMatches;
}

[[noreturn]] void RecusaComparacao(std::string_view coluna) {
  throw AppError("Comparação de filtro não suportada pela consulta: " + std::string(coluna),
                 "Programador favor verificar");
}

bool TextoSemCaixa(const TFiltro& f) {
  if (IsTexto(f.TipoCampo())) return true;
  return f.TipoCampo() == ftUnknown && f.Valor().Get<std::string>() != nullptr;
}

// One condition over `col`; `aberto`/`fechado` are the parentheses of the style in use.
std::string Condicao(const TFiltro& f, const std::string& col, bool semCaixa, bool estiloView) {
  const bool upper = semCaixa && TextoSemCaixa(f);
  const std::string c = upper ? "UPPER( " + col + " )" : col;
  auto v = [&](bool inicial) {
    std::string r = ValorFiltro(f, inicial);
    return upper ? "UPPER( " + r + " )" : r;
  };
  const std::string abre = estiloView ? "( " : "", fecha = estiloView ? " )" : "";
  switch (f.Comparacao()) {
    case tcIgual:
      if (ValorNulo(f)) return "( " + col + " IS NULL )";
      return abre + c + " = " + v(true) + fecha;
    case tcDiferente:
      if (ValorNulo(f)) return "( " + col + " IS NOT NULL )";
      return abre + c + " <> " + v(true) + fecha;
    case tcBetween: {
      // A range over dates reaches to the end of its last day, also on date-time columns.
      if (EhData(f.TipoCampo()) && !NuloOuBranco(f.ValorFinal())) {
        if (auto fim = DiaInteiro(f.ValorFinal())) {
          TFiltro proximo;
          proximo.SetTipoCampo(f.TipoCampo());
          proximo.SetValor(f.TipoCampo() == ftDate ? Variant(fim->AddDias(1))
                                                   : Variant(DateTime(fim->AddDias(1), qv::data::Time())));
          return "( " + col + " >= " + v(true) + " AND " + col + " < " + ValorFiltro(proximo, true) + " )";
        }
      }
      if (estiloView) return "( " + col + " BETWEEN " + v(true) + " AND " + v(false) + " )";
      return col + " BETWEEN " + std::string(qv::text::Apara(v(true))) + " AND " +
             std::string(qv::text::Apara(v(false)));
    }
    case tcLike: return abre + c + " LIKE " + v(true) + fecha;
    case tcMaiorQue: return abre + col + " > " + ValorFiltro(f, true) + fecha;
    case tcMenorQue: return abre + col + " < " + ValorFiltro(f, true) + fecha;
    case tcMaiorIgualQue: return abre + col + " >= " + ValorFiltro(f, true) + fecha;
    case tcMenorIgualQue: return abre + col + " <= " + ValorFiltro(f, true) + fecha;
    case tcIsNull: return "( " + col + " IS NULL " + " )";
    case tcIsNotNull: return "( " + col + " IS NOT NULL " + " )";
    case tcIn:
    case tcNotIn: {
      const bool in = f.Comparacao() == tcIn;
      // An empty list matches nothing (IN) or everything (NOT IN), instead of invalid SQL.
      if (f.Lista().Vazia()) return in ? "( 1 = 0 )" : "( 1 = 1 )";
      return abre + col + (in ? " IN " : " NOT IN ") + f.Lista().Texto() + fecha;
    }
    case tcOR: return " ( " + c + " = " + v(true) + " OR " + c + " = " + v(false) + " ) ";
    case tcinArray: return abre + col + " && " + ValorFiltro(f, true) + fecha;
    case tcArrayIsContainedBy: return abre + col + " @> " + ValorFiltro(f, true) + fecha;
    default: RecusaComparacao(col);
  }
}

}  // namespace consulta_detail

using namespace consulta_detail;
using interno::RodaAgora;

// ---------------------------------------------------------------- session values

void TConsulta::SetFonteAmbiente(FonteAmbiente fonte) {
  std::lock_guard l(MutexConfiguracao());
  FonteAmbienteRegistrada() = std::move(fonte);
}

int TConsulta::Ambiente(TAmbienteDocumento documento) {
  FonteAmbiente f;
  {
    std::lock_guard l(MutexConfiguracao());
    f = FonteAmbienteRegistrada();
  }
  if (!f) throw AppError("Configuração da empresa não carregada", "Ambiente do documento fiscal desconhecido");
  return f(documento);
}

// ---------------------------------------------------------------- object

TConsulta::TConsulta() : TClasseBase("TConsulta") {}

TConsulta::~TConsulta() = default;

std::string TConsulta::Maiusculas(std::string_view sql) {
  std::string r(sql);
  bool literal = false;
  for (auto& c : r) {
    if (c == '\'') literal = !literal;  // a doubled quote closes and reopens: still inside
    else if (!literal && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return r;
}

std::string TConsulta::ConverteClasseToSQL(std::string_view pSqlClasse) const {
  // Upper-case "CLASS.PROPERTY" and "CLASS" keys, first descriptor in mapping order wins.
  std::unordered_map<std::string, std::size_t> porPropriedade, porClasse;
  const auto& campos = Campos();
  for (std::size_t i = 0; i < campos.size(); ++i) {
    const std::string classe = qv::text::Maiusculas(campos[i].NomeClasse());
    porClasse.try_emplace(classe, i);
    porPropriedade.try_emplace(classe + "." + qv::text::Maiusculas(campos[i].NomeCampo()), i);
  }

  std::string saida;
  saida.reserve(pSqlClasse.size() + pSqlClasse.size() / 4);
  std::string palavra;
  bool coleta = true;
  // The descriptor collected last, waiting to learn its alias from "AS alias".
  enum { semAlias, esperaAs, esperaNome } alias = semAlias;
  std::size_t ultimoColetado = 0;

  for (char ch : pSqlClasse) {
    palavra += ch;
    if (ch != ' ') continue;
    const std::string_view termo = qv::text::Apara(palavra);

    if (alias == esperaNome && !termo.empty()) {
      std::string nome(termo);
      if (!nome.empty() && nome.back() == ',') nome.pop_back();
      if (!nome.empty()) camposDaConsulta_[ultimoColetado].SetNomeCampo(nome);
      alias = semAlias;
    } else if (alias == esperaAs && !termo.empty()) {
      alias = qv::text::Maiusculas(termo) == "AS" ? esperaNome : semAlias;
    }

    if (termo == "FROM") coleta = false;
    if (!termo.empty() && termo.front() == 'T') {
      std::string_view classe = termo, propriedade;
      bool virgula = false;
      if (auto ponto = termo.find('.'); ponto != std::string_view::npos) {
        classe = termo.substr(0, ponto);
        propriedade = qv::text::Apara(termo.substr(ponto + 1));
        if (auto v = propriedade.find(','); v != std::string_view::npos) {
          propriedade = propriedade.substr(0, v);
          virgula = true;
        }
      }
      std::string convertido;
      if (!propriedade.empty() || termo.find('.') != std::string_view::npos) {
        auto it = porPropriedade.find(qv::text::Maiusculas(classe) + "." + qv::text::Maiusculas(propriedade));
        if (it != porPropriedade.end()) {
          const TCampos& c = campos[it->second];
          convertido = c.Tabela() + "." + c.NomeBancoDados();
          if (coleta) {
            camposDaConsulta_.push_back(c);
            ultimoColetado = camposDaConsulta_.size() - 1;
            alias = virgula ? semAlias : esperaAs;
          }
        }
      } else if (auto it = porClasse.find(qv::text::Maiusculas(classe)); it != porClasse.end()) {
        convertido = campos[it->second].Tabela();
      }
      // An unknown name stays as written (with its blank); the server will name it.
      saida += convertido.empty() ? palavra : convertido;
      saida += virgula ? ", " : "  ";
    } else {
      saida += palavra;
    }
    palavra.clear();
  }
  saida += palavra;
  return saida;
}

// ---------------------------------------------------------------- filters

void TConsulta::SetFiltroView(std::string_view nomeClasse, TFieldType tipocampo, TComparacao tipo, Variant valor,
                              Variant valorFinal, bool pFixo, bool pCondicional) {
  if (!Renderizavel(tipo)) RecusaComparacao(nomeClasse);
  TFiltro f;
  f.SetCampoBancoDados(std::string(nomeClasse));
  f.SetTipoCampo(tipocampo);
  f.SetComparacao(tipo);  // before the value: an IN list is checked against its comparison
  f.SetValor(std::move(valor));
  f.SetValorFinal(std::move(valorFinal));
  f.SetFixo(pFixo);
  f.SetCondicional(pCondicional);
  AddFiltro(std::move(f));
}

void TConsulta::SetFiltroViewLista(std::string_view nomeClasse, TFieldType tipocampo, TComparacao tipo,
                                   TListaIn lista, bool pFixo) {
  if (tipo != tcIn && tipo != tcNotIn) RecusaComparacao(nomeClasse);
  SetFiltroView(nomeClasse, tipocampo, tipo, Variant(), Variant(), pFixo);
  GetPesquisa(GetFiltrosCount() - 1)->SetLista(std::move(lista));
}

namespace {

// A contains search's text by the search's own columns, as its function on the server writes it over
// the table's (server/schema/pos/2260_pesquisas_contem_pela_pagina.sql): the list read in its order
// tests each row by it.
struct TextoContem {
  std::string_view funcao, coluna, texto;
};
constexpr TextoContem kTextosContem[] = {
    {"PRODUTOS_CONTENDO", "DESCRICAO", "UPPER(SEM_ACENTOS(DESCRICAO))"},
    {"PRODUTOS_CONTENDO", "CODBARRAS", "UPPER(CODBARRAS)"},
    {"PRODUTOS_CONTENDO", "REFERENCIA", "UPPER(REFERENCIA)"},
    {"PESSOAS_CONTENDO", "NOMES", "UPPER(SEM_ACENTOS(COALESCE(NOME, '') || ' ' || FANTASIA || ' ' || RAZAO))"},
    {"PESSOAS_CONTENDO", "TELEFONES", "UPPER(TELEFONES)"},
};

std::string_view TextoDaColuna(std::string_view funcao, std::string_view coluna) {
  for (const auto& t : kTextosContem)
    if (qv::text::IguaisSemCaixa(t.funcao, funcao) && qv::text::IguaisSemCaixa(t.coluna, coluna)) return t.texto;
  throw AppError("Pesquisa por parte do texto desconhecida: " + std::string(funcao) + " " + std::string(coluna),
                 "Programador favor verificar");
}

// Past this many keys the matches are read from the list in its order, testing each row (a word
// more rows hold than the program would carry to the server and back).
constexpr int kChavesContem = 10000;

}  // namespace

void TConsulta::SetFiltroContem(std::string_view chave, std::string_view funcao, std::string_view coluna,
                                std::string_view texto) {
  const std::string procurado(qv::text::Apara(qv::text::Maiusculas(qv::text::RetirarAcentos(texto))));
  const std::string_view proprio = TextoDaColuna(funcao, coluna);
  // Too short for a trigram: each row's own text, as typed.
  if (qv::data::utf8::Length(procurado) < static_cast<std::size_t>(kMinimoContem))
    return SetFiltroView(proprio, ftString, tcLike, Variant(procurado));
  // The matching keys, asked once; or, when the list's first rows hold many matches (or the matches
  // are more than the program carries), none, and each row read in the list's order is tested
  // itself, so a page stops at its rows.
  qv::data::DataSet resposta;
  RodaAgora([&] {
    TConsulta q;
    q.ExecutaRelatorio(resposta, "SELECT COALESCE(ARRAY_TO_STRING(" + std::string(funcao) + "(" +
                                     qv::core::SqlTexto(coluna) + ", " + qv::core::SqlTexto(procurado) + ", " +
                                     std::to_string(kChavesContem) + "), ','), '*') AS CHAVES");
  });
  const std::string chaves = resposta.Active() && !resposta.IsEmpty() ? resposta.Fields(0).AsString() : "*";
  if (chaves == "*") {
    contemNaOrdem_ = "STRPOS(" + std::string(proprio) + ", " + qv::core::SqlTexto(procurado) + ")";
    return SetFiltroView(contemNaOrdem_, ftInteger, tcMaiorQue, Variant(std::int64_t{0}));
  }
  std::string lista;
  for (std::size_t de = 0; de < chaves.size();) {
    const std::size_t ate = std::min(chaves.find(',', de), chaves.size());
    const auto k = qv::data::ParseInteiro(std::string_view(chaves).substr(de, ate - de));
    if (!k) throw AppError("A pesquisa respondeu uma chave que não é número: " + chaves.substr(de, ate - de),
                           "Programador favor verificar");
    lista += (lista.empty() ? "" : ",") + std::to_string(*k);
    de = ate + 1;
  }
  // The keys as one array the planner cannot count: it then reads the page by the keys (a few
  // probes each) whatever it knows of the network, never the list in its order looking for them
  // (the matches of a word may all stand at the list's end).
  SetFiltroViewLista(chave, ftInteger, tcIn,
                     TListaIn::SubConsulta("SELECT UNNEST((SELECT '{" + lista + "}'::BIGINT[]))"));
}

void TConsulta::SetFiltro(std::string_view nome, TComparacao tipo, Variant valor, Variant valorFinal, bool pFixo) {
  if (!Renderizavel(tipo)) RecusaComparacao(nome);
  TClasseBase::SetFiltro(nome, tipo, std::move(valor), std::move(valorFinal), pFixo);
}

void TConsulta::MontaFiltroView(std::string& texto, bool semCaixa) const {
  for (int i = 0; i < GetFiltrosCount(); ++i) {
    const TFiltro& f = *const_cast<TConsulta*>(this)->GetPesquisa(i);
    if (!texto.empty()) texto += "AND";
    texto += Condicao(f, f.CampoBancoDados(), semCaixa, true);
  }
}

void TConsulta::MontaFiltroClasse(std::string& texto) const {
  std::string r;
  for (int i = 0; i < GetFiltrosCount(); ++i) {
    const TFiltro& f = *const_cast<TConsulta*>(this)->GetPesquisa(i);
    if (f.propriedade().empty()) continue;
    if (!r.empty()) r += " AND ";
    // IS NULL and OR name the column alone, as the statements they join expect.
    const bool soColuna = f.Comparacao() == tcIsNull || f.Comparacao() == tcIsNotNull || f.Comparacao() == tcOR;
    const std::string col = soColuna ? f.CampoBancoDados() : f.Tabela() + "." + f.CampoBancoDados();
    r += Condicao(f, col, false, false);
  }
  texto = std::move(r);
}

std::string TConsulta::ComFiltrosView(std::string cabeca, bool cabecaTemWhere, TCaixaAlta caixa) const {
  const bool temFiltros = GetFiltrosCount() > 0;
  if (temFiltros) {
    std::string filtro;
    MontaFiltroView(filtro, caixa == caComFiltros || caixa == caTudo);
    cabeca += (cabecaTemWhere ? " AND " : " WHERE ") + filtro;
  }
  if (caixa == caTudo || (caixa == caComFiltros && temFiltros)) cabeca = Maiusculas(cabeca);
  return cabeca;
}

// ---------------------------------------------------------------- running

namespace consulta_detail {

class PrimeiroValorCampo : public IDestinoSQL {
 public:
  explicit PrimeiroValorCampo(TCampos& c) : campo_(c) {}
  void InicioResposta(const std::vector<ColunaSQL>&) override { linhas = 0; }
  void Linha(const std::vector<Variant>& valores) override {
    if (linhas++ == 0) campo_.SetValor(valores.empty() ? Variant::Null() : valores.front());
  }
  int linhas = 0;

 private:
  TCampos& campo_;
};

}  // namespace consulta_detail

void TConsulta::CriaCamposDaConsulta(qv::data::DataSet& cds) const {
  if (cds.HasFields()) return;
  if (camposDaConsulta_.empty()) return;  // the answer's own columns define the fields
  auto existe = [&](const std::string& nome) {
    for (const auto& d : cds.FieldDefs())
      if (qv::text::IguaisSemCaixa(d.Name, nome)) return true;
    return false;
  };
  for (const auto& c : camposDaConsulta_) {
    // Two columns of one name (a person's NOME twice) are told apart, as a dataset needs.
    std::string nome = c.NomeCampo();
    for (int n = 1; existe(nome); ++n) nome = c.NomeCampo() + "_" + std::to_string(n);
    cds.AddFieldDef(nome, c.TipoCampo(), IsTexto(c.TipoCampo()) || c.TipoCampo() == ftBlob ? c.Size() : 0, false);
  }
  cds.CreateDataSet();
}

bool TConsulta::ExecutaRelatorio(qv::data::DataSet& pcds, const std::string& sql) {
  pcds.DisableControls();
  struct Reabilita {
    qv::data::DataSet& ds;
    ~Reabilita() { ds.EnableControls(); }
  } reabilita{pcds};
  if (pcds.Active()) pcds.EmptyDataSet();
  CriaCamposDaConsulta(pcds);
  // Inside the read batch the statement is only queued: the dataset is still empty here.
  GatewaySQL().Consulta(sql, DestinoSQL(pcds), "TConsulta");
  return pcds.Active() && !pcds.IsEmpty();
}

TConsulta::TTotalPesquisa TConsulta::ExecutaPagina(qv::data::DataSet& pcds, const std::string& sql,
                                                   const std::vector<std::string>& ordem, int pLimite,
                                                   qv::core::PosicaoPagina& pPosicao) {
  TTotalPesquisa total;
  const std::int64_t antes = pPosicao.lidas;
  bool naOrdem = false;
  for (int i = 0; i < GetFiltrosCount() && !contemNaOrdem_.empty(); ++i)
    naOrdem = naOrdem || GetPesquisa(i)->CampoBancoDados() == contemNaOrdem_;
  const std::int64_t maximo = naOrdem ? kContagemContem : kContagemMaxima;
  std::int64_t teto = maximo;
  qv::data::DataSet contagem;
  contagem.AddFieldDef("TOTAL", ftInteger);
  contagem.CreateDataSet();
  // Both answers are needed here, even inside a read batch.
  RodaAgora([&] {
    ExecutaRelatorio(pcds, qv::core::SqlPaginaApos(sql, ordem, pPosicao, pLimite));
    pPosicao.Avanca(pcds, ordem);
    const int lidas = pcds.Active() ? pcds.RecordCount() : 0;
    if (lidas < std::max(pLimite, 1)) {
      total.quantidade = antes + lidas;
      return;
    }
    teto = std::max<std::int64_t>(maximo, antes + lidas);
    ExecutaRelatorio(contagem, "SELECT COUNT(*) FROM (SELECT 1 FROM (" + sql + ") AS pesquisa LIMIT " +
                                   std::to_string(teto + 1) + ") AS contagem");
  });
  if (contagem.Active() && !contagem.IsEmpty()) {
    total.quantidade = contagem.Fields(0).AsInteger();
    total.parcial = total.quantidade > teto;
    if (total.parcial) total.quantidade = teto;
  }
  return total;
}

bool TConsulta::ExecutaRelatorio(TCampos& pCampos, const std::string& sql) {
  PrimeiroValorCampo destino(pCampos);
  // The target lives on this stack, so the statement cannot wait for the read batch.
  RodaAgora([&] { GatewaySQL().Consulta(sql, DestinoSQL(destino), "TConsulta"); });
  return destino.linhas > 0;
}

namespace interno {

void LeDados(TConsulta& self, const std::string& sql, bool maiusculas, qv::data::DataSet& ds) {
  const std::string convertido = self.ConverteClasseToSQL(maiusculas ? TConsulta::Maiusculas(sql) : sql);
  RodaAgora([&] {
    TConsulta q;
    q.ExecutaRelatorio(ds, convertido);
  });
}

std::int64_t LeInteiro(TConsulta& self, const std::string& sql, bool maiusculas) {
  qv::data::DataSet ds;
  ds.AddFieldDef("VALOR", ftInteger);
  ds.CreateDataSet();
  LeDados(self, sql, maiusculas, ds);
  return ds.IsEmpty() ? 0 : ds.Fields(0).AsInteger();
}

}  // namespace interno

}  // namespace qv::reports
