/*
 * Imports a chart of accounts from an Excel sheet in two steps: the rows are first read and
 * checked in memory, then stored. The first step turns each row into an object, refuses codes that
 * the company or an earlier accepted row already has, and logs a refused row without stopping. If
 * any row was refused, the user decides whether the accepted ones go on. The list that comes back
 * is what GravaPlanosContabeis inserts, and nothing reaches the database before that call.
 */
#include "taxfiles/accounting/PlanoContaContabilService.h"

#include <map>
#include <set>

#include "core/base/Erros.h"
#include "core/base/Log.h"
#include "core/base/Textos.h"
#include "core/data/Lote.h"
#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "finance/ImportaTitulos.h"
#include "platform/os/InstallRoot.h"
#include "platform/report/Planilha.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Regex.h"
#include "platform/text/Texto.h"

namespace qv::arquivosfiscais {

namespace plano_contabil_detail {

using qv::data::Date;
using qv::data::Variant;
using Celula = report::CelulaPlanilha;

constexpr const char* kPrefixoLog = "ERRO_IMPORTACAO_";

const qv::text::Regex& PadraoData() {
  // Accepts one or two digits for day and month and two or four for the year. It checks the form
  // only: 31/02/2024 passes here and is caught by Date::Valida.
  static const qv::text::Regex r(R"(^([012]?[1-9]|[123]0|31)/(0?[1-9]|1[012])/(([123][0-9])?[0-9][0-9])$)");
  return r;
}

// The cell as the user sees it: a date cell in the short Brazilian form, a number in plain digits.
std::string TextoCelula(const Celula& c) {
  // Rearranges a ten-character year-month-day text: "2024-03-05" becomes "05/03/2024", the form
  // LeDataPlanoContabil reads.
  if (c.tipo == Celula::Tipo::Data && c.texto.size() == 10)
    return c.texto.substr(8, 2) + "/" + c.texto.substr(5, 2) + "/" + c.texto.substr(0, 4);
  return c.texto;
}

// A log that cannot be written stops the whole import, since a refused row would otherwise vanish
// without a trace.
void Registra(const std::string& texto) {
  if (!qv::core::Log::Escreve(kPrefixoLog, texto))
    throw qv::core::AppError(std::string(qv::core::textos::kErroEscreverLog), "ERRO_IMPORTACAO_LOG");
}

std::string Cabecalho(const std::string& codigo) { return std::string(39, '=') + " " + codigo + " " + std::string(40, '='); }

}  // namespace plano_contabil_detail

using namespace plano_contabil_detail;

// Answers the trimmed code, or an empty string when the form is wrong: "1.01.002" passes, while
// "01.2" and "1." do not.
std::string LeCodigoPlanoContabil(std::string_view texto) {
  static const qv::text::Regex r(R"(^([1-9]{1,})(\.[0-9]{1,}){0,}$)");
  const std::string t(qv::text::Apara(texto));
  return r.Casa(t) ? t : std::string();
}

long long LeNumeroPlanoContabil(std::string_view texto) {
  // Any digits after the first: accountants' codes such as 105 or 2010 hold zeros.
  const std::string t(qv::text::Apara(texto));
  // 0 stands for every text that cannot be used: empty, starting with 0, holding something other
  // than digits, or too long. The limit of 18 digits keeps any accepted number inside a long long.
  if (t.empty() || t.front() == '0' || t.size() > 18) return 0;
  return qv::text::LeDigitos<long long>(t).value_or(0);
}

std::string LeOpcaoPlanoContabil(std::string_view texto, std::string_view permitidos) {
  // The cell may hold the code with its label: "01 - Ativo" is cut at the first blank or hyphen
  // and leaves "01". The code is then compared whole and case-sensitively with each entry of the
  // list, so "0" does not match "01".
  const std::size_t fim = texto.find_first_of(" -");
  const std::string codigo(qv::text::Apara(texto.substr(0, fim)));
  std::string_view resto = permitidos;
  while (!resto.empty()) {
    const std::size_t virgula = resto.find(',');
    if (resto.substr(0, virgula) == codigo && !codigo.empty()) return codigo;
    if (virgula == std::string_view::npos) break;
    resto.remove_prefix(virgula + 1);
  }
  return {};
}

std::optional<Date> LeDataPlanoContabil(std::string_view texto) {
  std::string t(texto);
  // A text that is not in the slashed form is reduced to its digits and split again: "05-03-2024"
  // becomes "05032024" and then "05/03/2024". If the digits do not fit either, the answer is
  // nullopt.
  if (!PadraoData().Casa(t)) {
    std::string digitos;
    for (char c : t)
      if (c >= '0' && c <= '9') digitos += c;
    static const qv::text::Regex r(R"(^([012]?[1-9]|[123]0|31)(0?[1-9]|1[012])(([123][0-9])?[0-9][0-9])$)");
    t = r.SubstituiTodos(digitos, "$1/$2/$3");
    if (!PadraoData().Casa(t)) return std::nullopt;
  }
  const auto m = PadraoData().CasaInteiro(t);
  if (!m) return std::nullopt;
  // The pattern holds each part to at most four digits: they fit.
  const int dia = qv::text::LeDigitos<int>((*m)[1]).value_or(0), mes = qv::text::LeDigitos<int>((*m)[2]).value_or(0);
  int ano = qv::text::LeDigitos<int>((*m)[3]).value_or(0);
  if ((*m)[3].size() == 2) ano = Date::AnoDeDoisDigitos(ano);
  // A date of the right form that does not exist throws, where an unreadable one answers nullopt.
  // In the import the first refuses the row and the second only leaves the date fields null.
  if (!Date::Valida(ano, mes, dia)) throw qv::core::AppError("'" + std::string(texto) + "' não é uma data válida");
  return Date(ano, mes, dia);
}

qv::core::TListaObjetos TPlanoContaContabilService::ImportarExcel(const std::string& pPath, const Pergunta& pergunta) {
  std::vector<std::vector<Celula>> folha;
  try {
    folha = report::LePlanilha(pPath, "Planos");
  } catch (const std::exception& e) {
    // Every failure of the read, memory included, comes as a text for the user.
    throw qv::core::AppError(e.what());
  }
  qv::core::TListaObjetos aceitos;
  if (folha.empty()) return aceitos;
  std::map<std::string, std::size_t> coluna;
  // emplace keeps the first of two columns with the same heading. Headings and the names asked for
  // go through the same key function, so both sides are compared in one form.
  for (std::size_t c = 0; c < folha[0].size(); ++c) coluna.emplace(qv::finance::ChaveColunaPlanilha(folha[0][c].texto), c);
  auto indice = [&](const char* nome) -> std::optional<std::size_t> {
    const auto it = coluna.find(qv::finance::ChaveColunaPlanilha(nome));
    return it == coluna.end() ? std::nullopt : std::optional<std::size_t>(it->second);
  };
  const auto colCodigo = indice("CODIGOPLANO");
  if (!colCodigo) return aceitos;

  const std::int64_t empresa = qv::core::EmpresaLogada();
  // Starts with the company's stored codes and gains the code of each accepted row, which is how a
  // repetition inside the sheet is found too.
  std::set<std::string> conhecidos;
  {
    qv::core::TClasseBase planos("TPlanoContaContabil");
    planos.SetFiltro("CODEMPRESA", qv::core::tcIgual, Variant(empresa));
    qv::data::DataSet cds;
    planos.BDToClientDataset(cds);
    for (cds.First(); !cds.Eof(); cds.Next()) conhecidos.insert(cds.FieldByName("CODIGOPLANO").AsString());
  }

  bool erros = false;
  // Only logs and marks the run; the caller of the lambda has to `continue` to skip the row.
  auto rejeita = [&](const std::string& codigo, const std::string& texto) {
    Registra(Cabecalho(codigo));
    Registra(texto);
    erros = true;
  };
  for (std::size_t l = 1; l < folha.size(); ++l) {
    const auto& linha = folha[l];
    // Two kinds of absence: nullopt when the sheet has no such column, which leaves the field
    // untouched, and an empty string when the row is shorter than the headings, which is read like
    // a blank cell.
    auto celula = [&](const char* nome) -> std::optional<std::string> {
      const auto c = indice(nome);
      if (!c) return std::nullopt;
      return *c < linha.size() ? TextoCelula(linha[*c]) : std::string();
    };
    const std::string codigo(qv::text::Apara(celula("CODIGOPLANO").value_or("")));
    if (codigo.empty()) continue;
    const auto descricao = celula("DESCRICAO");
    // Tested before the object is built, so a duplicate is reported as such even when its other
    // cells are bad.
    if (conhecidos.count(codigo)) {
      rejeita(codigo, descricao ? "Plano de Conta Contábil " + *descricao + " duplicado"
                                : std::string("Plano de Conta Contábil duplicado"));
      continue;
    }
    auto plano = std::make_shared<qv::core::TClasseBase>("TPlanoContaContabil");
    try {
      plano->SetCampo("PERMITEEXCLUIR", Variant(std::string("S")));
      plano->SetCampo("PLANOCONTAPAI", Variant(std::int64_t{1}));
      plano->SetCampo("DATAALTERACAO", Variant(Date::Hoje()));
      plano->SetCampo("CODEMPRESA", Variant(empresa));
      const std::string lido = LeCodigoPlanoContabil(codigo);
      plano->SetCampo("CODIGOPLANO", lido.empty() ? Variant::Null() : Variant(lido));
      for (const char* nome : {"NIVEL", "CODIGOCONTADOR"})
        if (auto t = celula(nome)) plano->SetCampo(nome, Variant(static_cast<std::int64_t>(LeNumeroPlanoContabil(*t))));
      for (const char* nome : {"DESCRICAO", "FUNCAO"})
        if (auto t = celula(nome)) plano->SetCampo(nome, Variant(qv::text::Maiusculas(*t)));
      // Comes after the default set above: without this column the change date stays today's, and
      // with it both dates take the cell's value, or null when the cell is not readable.
      if (auto t = celula("DATAINCLUSAO")) {
        const auto data = LeDataPlanoContabil(*t);
        plano->SetCampo("DATAINCLUSAO", data ? Variant(*data) : Variant::Null());
        plano->SetCampo("DATAALTERACAO", data ? Variant(*data) : Variant::Null());
      }
      const std::pair<const char*, const char*> opcoes[] = {
          {"TIPO", "D,X,C"}, {"IND_TIPO", "S,A"}, {"NATUREZAOPERACAO", "01,02,03,04,05,09"}};
      for (const auto& [nome, permitidos] : opcoes)
        if (auto t = celula(nome)) {
          // An option outside the list becomes null and does not refuse the row by itself; whether
          // null is allowed is left to Valida.
          const std::string o = LeOpcaoPlanoContabil(*t, permitidos);
          plano->SetCampo(nome, o.empty() ? Variant::Null() : Variant(o));
        }
    } catch (const std::exception& e) {
      rejeita(codigo, e.what());
      continue;
    }
    if (!plano->Valida()) {
      std::string campos;
      for (const auto& d : plano->Ferro()) campos += (campos.empty() ? "" : ", ") + d;
      rejeita(codigo, "Campos Inválidos: " + campos);
      continue;
    }
    // Reached only by accepted rows, so a refused row does not block a later one with the same
    // code.
    conhecidos.insert(codigo);
    aceitos.push_back(std::move(plano));
  }
  if (erros) {
    const std::string texto = "A importação possui erro(s). Deseja continuar?\r\nVerifique o log (" +
                              (qv::os::InstallRoot::Log().string() + "/") + ") para mais informações.";
    // Without a callback the question goes to the application's message box. A refusal ends in
    // SilentAbort and no list is returned; a yes keeps the accepted rows only.
    const bool continua =
        pergunta ? pergunta(texto) : qv::core::gui::API::Mensagem(texto, qv::core::TMensagem::TmConfirma);
    if (!continua) throw qv::core::SilentAbort();
  }
  return aceitos;
}

void GravaPlanosContabeis(const qv::core::TListaObjetos& planos,
                          const std::function<void(const std::string&)>& progresso) {
  // An empty list opens no batch.
  if (planos.empty()) return;
  // The inserts run inside one EmLote call, in the order of the sheet, and the progress text goes
  // out before each insert.
  qv::core::EmLote("TPlanoContaContabil", [&] {
    for (const auto& p : planos) {
      if (progresso) progresso("Inserindo plano " + p->GetCampo("CODIGOPLANO").AsString() + ", aguarde...");
      p->Insere();
    }
  });
}

}  // namespace qv::arquivosfiscais
