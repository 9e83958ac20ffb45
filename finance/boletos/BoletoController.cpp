// The one entry point of the windows' slip operations: the bank module of a bank, clearing code or
// account, the account and layout questions, the titles that still need slips and the refusal of
// operations on titles tied to live slips.
#include "finance/boletos/BoletoController.h"

#include <algorithm>
#include <charconv>

#include "bankslips/Enumeracoes.h"
#include "core/base/API.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/data/Filtro.h"
#include "finance/boletos/Boleto.h"
#include "finance/boletos/BoletoUtil.h"
#include "finance/boletos/EstadoBoletoUtil.h"
#include "core/net/Sessao.h"
#include "platform/text/Texto.h"
#include "platform/ui/UiService.h"

namespace qv::finance::boletos {

using qv::core::TClasseBase;
using qv::core::TComparacao;
using qv::core::TFiltro;
using qv::core::TListaIn;
using qv::core::Variant;

namespace {

// The window callbacks that ask the user for an account and for a layout. Holding them here keeps
// the controller free of any window code.
struct Seletores {
  TBoletoController::SeletorConta conta;
  TBoletoController::SeletorLayout layout;
};
// One instance for the whole program, created at first use, so it exists even if another unit's
// static initialisation asks for it. Both callbacks are empty until SetSeletores runs.
Seletores& Instalados() {
  static Seletores s;
  return s;
}

// Open, confirmed and settled slips tie their titles; refused and written-off ones do not.
std::string GetStatusBoletoBloqueio() {
  // Leaving out X and B keeps A, P and R, written as a list in the shape TListaIn::Verificada
  // accepts.
  std::vector<Variant> v;
  for (const char* s : {"A", "P", "X", "R", "B"})
    if (std::string_view(s) != "X" && std::string_view(s) != "B") v.emplace_back(std::string(s));
  return TFiltro::GeraArrayFiltro(v, qv::core::ftString).Texto();
}

// An empty text means there is nothing to check and passes. The blank second argument makes slips
// count whether or not a remittance carried them.
void Bloqueia(const std::string& titulos, std::string_view mensagem) {
  if (titulos.empty()) return;
  if (TBoleto::GetNumBoletoPorTituloInStatus(titulos, "", GetStatusBoletoBloqueio()) > 0)
    throw qv::core::AppError("Atenção", std::string(mensagem));
}

// Same check as Bloqueia, but the message names the slips found instead of using a wording given
// by the caller.
void BloqueiaListando(const std::string& titulos) {
  if (titulos.empty()) return;
  const auto vinculados = TBoleto::GetTitulosVinculadosBoletoPorTituloInStatus(titulos, "", GetStatusBoletoBloqueio());
  if (!vinculados.empty()) throw qv::core::AppError("Atenção", vinculados);
}

// A code below 1 gives an empty text, which both checks above let pass, so a title not yet saved
// is not blocked.
std::string UmTitulo(std::int64_t codigo) { return codigo > 0 ? ListaCodigos({codigo}).Texto() : std::string(); }

}  // namespace

// Replaces both callbacks at once; passing an empty one makes the matching question raise an error
// when it is asked.
void TBoletoController::SetSeletores(SeletorConta pConta, SeletorLayout pLayout) {
  Instalados() = {std::move(pConta), std::move(pLayout)};
}

std::int64_t TBoletoController::SelecionaConta() {
  // Tells a missing callback apart from a cancelled choice: this case is about the installation,
  // the one below about the user's answer.
  if (!Instalados().conta) throw qv::core::AppError("A escolha da conta do boleto não está disponível nesta instalação.");
  const auto conta = Instalados().conta();
  // Any number below 1 counts as no account chosen and ends the operation by exception, so callers
  // never go on with it.
  if (conta < 1)
    throw qv::core::AppError("Conta inválida",
                             "Operação cancelada: escolha uma conta que gera boletos (Cadastro › Contas).");
  return conta;
}

int TBoletoController::SelecionaLayout() {
  if (!Instalados().layout)
    throw qv::core::AppError("A escolha do layout do boleto não está disponível nesta instalação.");
  return Instalados().layout();
}

std::vector<std::string> TBoletoController::DescricoesLayout() {
  return {"Impressão A4",  "Carnê",        "Fatura",     "Padrão Entrega",  "Recibo no Topo", "Padrão Entrega 2",
          "Fatura Detalhada", "Térmica 80 mm", "Padrão Pix", "Prestação de Serviços", "Carnê A5"};
}

// Asks for one account and generates the slips of all the listed titles on it. An empty list
// returns before the question, so the user is not asked for nothing.
void TBoletoController::GerarBoletos(const qv::core::TListaObjetos& pListaTitulos, TTipoInclusaoTitulo pTipoInclusao,
                                     int pLayOut) {
  if (pListaTitulos.empty()) return;
  const auto conta = SelecionaConta();
  auto modulo = ModuloDaConta(conta);
  // For ttiBoleto the given layout is ignored and 0 is passed; the other types pass the layout on.
  if (pTipoInclusao == TTipoInclusaoTitulo::ttiBoleto) modulo->GeraBoleto(pListaTitulos, false, 0);
  else modulo->GeraBoleto(pListaTitulos, true, pLayOut);
}

void TBoletoController::Imprimir(TTipoInclusaoTitulo pTipoInclusao, const std::vector<std::int64_t>& pListaCodigoTitulos) {
  if (pListaCodigoTitulos.empty()) return;
  // The layout is asked for only when printing, and before any slip is generated, so an exception
  // from the question leaves no new slips behind.
  const int layout = pTipoInclusao == TTipoInclusaoTitulo::ttiBoletoImpresao ? SelecionaLayout() : 0;
  Imprimir(pTipoInclusao, pListaCodigoTitulos, layout);
}

// Works in two passes: first it generates slips for the titles that lack one, then, only for the
// printing type, it reads the slips of all the listed titles and prints them.
void TBoletoController::Imprimir(TTipoInclusaoTitulo pTipoInclusao, const std::vector<std::int64_t>& pListaCodigoTitulos,
                                 int pLayOut) {
  if (pListaCodigoTitulos.empty()) return;
  const auto lista = ListaCodigos(pListaCodigoTitulos);
  // The list built from the codes is tested as well as the vector, so no query runs on an empty
  // set.
  if (lista.Vazia()) return;
  // Only the titles without a live slip get one; a title whose slips were all refused gets a new one.
  TClasseBase titulos("TTituloReceber");
  // With titles 1, 2 and 3, where 1 has an open slip and 2 only a refused one, the sub-select
  // returns 1, so 2 and 3 are left to generate. Passing the list into the sub-select also keeps
  // NULL title numbers out of it; a single NULL would make NOT IN match no row.
  titulos.SetFiltroLista("CODIGO", TComparacao::tcNotIn,
                         TListaIn::SubConsulta(TBoleto::GetSqlFiltroCodTituloComBoleto(lista.Texto())));
  titulos.SetFiltroLista("CODIGO", TComparacao::tcIn, lista);
  const auto pendentes = titulos.BDToList();
  // Uses ttiBoleto even when printing was asked for, because the printing happens below for old
  // and new slips together. If no title is pending, the call returns at once and no account is
  // asked for.
  GerarBoletos(pendentes, TTipoInclusaoTitulo::ttiBoleto, 0);
  if (pTipoInclusao != TTipoInclusaoTitulo::ttiBoletoImpresao) return;
  // Read only after the generation, so the slips just created are included. Only refused ones are
  // left out; a written-off slip is still printed.
  TBoleto boletos;
  boletos.SetFiltroLista("SEUNUMERO", TComparacao::tcIn, lista);
  boletos.SetFiltro("STATUS", TComparacao::tcDiferente, Variant(std::string("X")));
  boletos.SetFiltro("CODEMPRESA", TComparacao::tcIgual, Variant(qv::core::EmpresaLogada()));
  auto vivos = boletos.BDToList();
  if (vivos.empty()) return;
  ReimprimirBoleto(vivos, pLayOut);
}

// A return file needs an account but no selected slips, so it is handled before the empty-list
// check. The other operations need at least one slip.
void TBoletoController::ExecutaOperacaoBoleto(int pOperacao, qv::core::TListaObjetos& pListaBoleto) {
  const auto operacao = static_cast<TOperacao>(pOperacao);
  if (operacao == TOperacao::ToRetorno) {
    ModuloDaConta(SelecionaConta())->Execute(TOperacao::ToRetorno);
    return;
  }
  if (pListaBoleto.empty()) throw qv::core::AppError("Selecione Título antes de prosseguir");
  // A remittance prints nothing, so it goes on with 0 and the user is not asked.
  const int layout = operacao == TOperacao::ToRemessa ? 0 : SelecionaLayout();
  // Opened after the layout question, which it would otherwise cover.
  qv::ui::EsperaAberta espera("Processando Boletos...");
  ProcessarBoleto(pOperacao, pListaBoleto, layout);
}

// Loads the slips by code and hands them to the overload above, which asks the questions and does
// the work.
void TBoletoController::ExecutaOperacaoBoleto(int pOperacao, const std::vector<std::int64_t>& pListaCodigoBoletos) {
  if (static_cast<TOperacao>(pOperacao) == TOperacao::ToRetorno) {
    // The return operation does not look at the list, so an empty one is enough.
    qv::core::TListaObjetos nenhum;
    ExecutaOperacaoBoleto(pOperacao, nenhum);
    return;
  }
  const auto lista = ListaCodigos(pListaCodigoBoletos);
  if (lista.Vazia()) throw qv::core::AppError("Selecione Título antes de prosseguir");
  TBoleto boletos;
  boletos.SetFiltroLista("CODIGO", TComparacao::tcIn, lista);
  // Codes of another company are dropped silently. If none remain, the overload raises the same
  // error as for an empty selection.
  boletos.SetFiltro("CODEMPRESA", TComparacao::tcIgual, Variant(qv::core::EmpresaLogada()));
  auto carregados = boletos.BDToList();
  ExecutaOperacaoBoleto(pOperacao, carregados);
}

// Asks nothing: the layout has already been chosen by the caller.
void TBoletoController::ReimprimirBoleto(qv::core::TListaObjetos& pListaBoleto, int pLayOut) {
  ProcessarBoleto(static_cast<int>(TOperacao::ToImpressao), pListaBoleto, pLayOut);
}

// Splits the slips by bank, then by account, then by CNAB layout, and runs the operation once for
// each group. Three slips of one account, two in 400 and one in 240, make two runs.
void TBoletoController::ProcessarBoleto(int pOperacao, qv::core::TListaObjetos& pListaBoleto, int pLayOut) {
  const auto operacao = static_cast<TOperacao>(pOperacao);
  if (operacao == TOperacao::ToRetorno || pListaBoleto.empty()) return;
  // A slip of no known layout would be left out of every file without a word.
  std::string semLayout;
  // All slips are checked before the first group runs, so a slip without a layout stops everything
  // before any file is made. The message lists every such slip, not just the first.
  for (const auto& b : pListaBoleto)
    if (const auto cnab = b->GetCampo("CNAB").AsString(); cnab != "400" && cnab != "240")
      semLayout += (semLayout.empty() ? "" : ", ") + b->GetCampo("NOSSONUMERO").AsString();
  if (!semLayout.empty())
    throw qv::core::AppError("Boleto(s) sem layout CNAB (240 ou 400): " + semLayout + ".",
                             "Escolha o CNAB na conta do boleto (Cadastro › Contas, aba Inf. Cedente) e gere o boleto "
                             "novamente.");
  // Going through a number drops leading zeros, so "033" is looked up as "33"; a code that gives
  // no number is looked up as "0".
  auto tipoDe = [](const TClasseBase& b) {
    const auto n = Inteiro(b.GetCampo("COMPENSACAO"));
    return ConverteCompensacaoToTipoCobranca(std::to_string(n.value_or(0)));
  };
  // Collects each bank once, however many slips it has.
  std::vector<qv::boleto::TTipoCobranca> tipos;
  for (const auto& b : pListaBoleto)
    if (std::find(tipos.begin(), tipos.end(), tipoDe(*b)) == tipos.end()) tipos.push_back(tipoDe(*b));
  // Makes the order of the banks follow the enum and not the order in which the slips were
  // selected.
  std::sort(tipos.begin(), tipos.end());
  // The separators keep different accounts apart: agency "12" with digit "3" and agency "1" with
  // digit "23" would otherwise give the same key.
  auto contaDe = [](const TClasseBase& b) {
    return b.GetCampo("AGENCIA").AsString() + ";" + b.GetCampo("DIGITOAGENCIA").AsString() + ";" +
           b.GetCampo("CONTA").AsString() + ";" + b.GetCampo("DIGITOCONTA").AsString();
  };
  for (const auto tipo : tipos) {
    // Banestes' slips of both layouts go through its 400 module, told each group's layout.
    auto modulo = GetModuloBancario(tipo, "");
    // The factory returns the interface, but the Execute that takes layout, remittance number and
    // slips is called on TBoletoUtil. A module of another class would make this cast throw
    // std::bad_cast.
    auto& driver = dynamic_cast<TBoletoUtil&>(*modulo);
    qv::core::TListaObjetos doBanco;
    for (const auto& b : pListaBoleto)
      if (tipoDe(*b) == tipo) doBanco.push_back(b);
    // Collected from this bank's slips only, so an equal agency and account at another bank stays
    // a separate group.
    std::vector<std::string> contas;
    for (const auto& b : doBanco)
      if (std::find(contas.begin(), contas.end(), contaDe(*b)) == contas.end()) contas.push_back(contaDe(*b));
    for (const auto& conta : contas) {
      qv::core::TListaObjetos daConta;
      for (const auto& b : doBanco)
        if (contaDe(*b) == conta) daConta.push_back(b);
      // Never out of range: each key in contas came from a slip in doBanco, so daConta holds at
      // least one. All its slips share the account, so the first can speak for them.
      const auto& primeiro = *daConta.front();
      TBoleto consulta;
      const auto maior = consulta.GetMaxNumeroRemessa(
          primeiro.GetCampo("COMPENSACAO").AsString(), primeiro.GetCampo("AGENCIA").AsString(),
          primeiro.GetCampo("DIGITOAGENCIA").AsString(), primeiro.GetCampo("CONTA").AsString(),
          primeiro.GetCampo("DIGITOCONTA").AsString());
      // One above the account's highest: 41 gives "42", and an account with no remittance yet
      // gives "1". Both layouts below share the number, since it is worked out once per account.
      const std::string remessa = std::to_string(Inteiro(Variant(maior)).value_or(0) + 1);
      // These two values are the ones accepted by the check at the top, so every slip falls into
      // exactly one group. A layout added to one place must be added to the other.
      for (const char* cnab : {"400", "240"}) {
        qv::core::TListaObjetos grupo;
        for (const auto& b : daConta)
          if (b->GetCampo("CNAB").AsString() == cnab) grupo.push_back(b);
        if (!grupo.empty()) driver.Execute(operacao, cnab, remessa, grupo, pLayOut);
      }
    }
  }
}

// The overloads with a message refuse with that wording, or with a default one when it is empty;
// those without it list the slips concerned. All of them return normally when no open, confirmed
// or settled slip is tied to the titles.
void TBoletoController::ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& pListaCodigoTitulos,
                                                          std::string_view pMensagem) {
  if (pListaCodigoTitulos.empty()) return;
  Bloqueia(ListaCodigos(pListaCodigoTitulos).Texto(),
           pMensagem.empty() ? "Esta operação é permitida apenas para parcelas não vinculadas a boletos" : pMensagem);
}

// A code below 1 passes without a query.
void TBoletoController::ValidaTitulosComBoletosVinculados(std::int64_t pCodigoTitulo, std::string_view pMensagem) {
  Bloqueia(UmTitulo(pCodigoTitulo),
           pMensagem.empty() ? "Esta operação é permitida apenas para títulos não vinculadas a boletos" : pMensagem);
}

// Raises a message with one line per tied slip, so the user can see which titles to take out of
// the selection.
void TBoletoController::ValidaTitulosComBoletosVinculados(const std::vector<std::int64_t>& pListaCodigoTitulos) {
  if (pListaCodigoTitulos.empty()) return;
  BloqueiaListando(ListaCodigos(pListaCodigoTitulos).Texto());
}

void TBoletoController::ValidaTitulosComBoletosVinculados(std::int64_t pCodigoTitulo) {
  BloqueiaListando(UmTitulo(pCodigoTitulo));
}

// A clearing code that converts to cobNenhum has no bank module to issue slips with.
bool TBoletoController::BancoEmiteBoleto(std::string_view pCompensacao) {
  return ConverteCompensacaoToTipoCobranca(pCompensacao) != qv::boleto::TTipoCobranca::cobNenhum;
}

// The bank's lists are its engine class's: only a bank whose lists differ by layout (Banestes) reads `pCnab`.
std::unique_ptr<IModuloBancario> TBoletoController::GetModuloBancario(qv::boleto::TTipoCobranca pBanco,
                                                                      std::string_view pCnab) {
  // A new module for each call, owned by the caller; nothing is kept between calls.
  return std::make_unique<TBoletoUtil>(pBanco, pCnab);
}

namespace {

// The clearing code and layout of an account, or of a bank record (which has no layout).
std::pair<std::string, std::string> BancoELayout(std::int64_t codigo, TTipoConsulta tipo) {
  // An account holds its clearing code in COMPENSACAO, a bank record in NUMERO, so the kind
  // decides both the class to read and the field to take.
  const bool conta = tipo == TTipoConsulta::tcConta;
  qv::core::TClasseBase registro(conta ? "TConta" : "TBanco");
  // Raised with the code in the message, so callers never receive an empty clearing code for a
  // record that does not exist.
  if (!registro.Read(std::to_string(codigo)))
    throw qv::core::AppError(conta ? "Conta " + std::to_string(codigo) + " não encontrada."
                                   : "Banco " + std::to_string(codigo) + " não encontrado.");
  if (!conta) return {registro.GetCampo("NUMERO").AsString(), {}};
  return {registro.GetCampo("COMPENSACAO").AsString(), registro.GetCampo("CNAB").AsString()};
}

}  // namespace

// Reads the clearing code and layout first, then takes the same path as a caller who already knows
// them. The module is built from the bank, not from the account's code as in ModuloDaConta.
std::unique_ptr<IModuloBancario> TBoletoController::GetModuloBancario(std::int64_t pCodConta,
                                                                      TTipoConsulta pTipoConsulta) {
  const auto [compensacao, cnab] = BancoELayout(pCodConta, pTipoConsulta);
  return GetModuloBancario(compensacao, {}, cnab);
}

// Returns the concrete class because the operations here call more than the interface's users
// need. The module is given the account's code and not just its bank.
std::unique_ptr<TBoletoUtil> TBoletoController::ModuloDaConta(std::int64_t pCodConta) {
  // An account that is not there is refused naming it, before its settings are looked for.
  BancoELayout(pCodConta, TTipoConsulta::tcConta);
  return std::make_unique<TBoletoUtil>(pCodConta);
}

// The second argument is not used; only the clearing code and the layout decide the module.
std::unique_ptr<IModuloBancario> TBoletoController::GetModuloBancario(std::string_view pCompensacao,
                                                                      std::string_view, std::string_view pCnab) {
  return GetModuloBancario(ConverteCompensacaoToTipoCobranca(pCompensacao), pCnab);
}

}  // namespace qv::finance::boletos
