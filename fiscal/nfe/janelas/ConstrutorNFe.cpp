/*
 * Drives the NF-e window on behalf of another window's document. The constructor opens it and puts
 * it in the insert state; the building window then records the origin and recipient, brackets each
 * item between NovoItem and FechaItem, and ends with Conclui, which reconnects the item grid and
 * works out the totals. The note itself lives in the window's flags, cdsDados and cdsItens; the
 * builder keeps a pointer, the wait text and whether the item controls are off. That pointer is
 * set only when opening succeeded, so Aberta has to be checked before any step that touches the
 * window.
 */
#include "fiscal/nfe/janelas/ConstrutorNFe.h"

#include <QApplication>
#include <QCheckBox>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/gui/APIJanelas.h"
#include "core/net/DAOConexao.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/modelo/MontagemNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/registro/AliquotasUF.h"
#include "platform/ui/Ribbon.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSetState;

namespace {

// Each origin's two flags, its code field and the window that opens again for it.
struct FlagsOrigem {
  TipoOrigemNFe tipo;
  // Pointers to members rather than to values, so one table serves whichever window instance the
  // constructor has opened.
  bool TForm_Cadastro_NFe::*incluindo;
  bool TForm_Cadastro_NFe::*importado;
  const char* janela;
};

// One row per origin. TipoOrigemNFe::Nenhuma has no row, so a builder of that type leaves both
// flags of all the origins false.
constexpr FlagsOrigem kFlags[] = {
    {TipoOrigemNFe::Pedido, &TForm_Cadastro_NFe::IncluindoViaPedido, &TForm_Cadastro_NFe::ImportadoViaPedido,
     "TForm_Cadastro_Pedido"},
    {TipoOrigemNFe::OrdemServico, &TForm_Cadastro_NFe::IncluindoViaOrdemServico,
     &TForm_Cadastro_NFe::ImportadoViaOrdemServico, "TForm_Cadastro_OrdemServico"},
    {TipoOrigemNFe::ProdutoPerda, &TForm_Cadastro_NFe::IncluindoViaProdutoPerda,
     &TForm_Cadastro_NFe::ImportadoViaProdutoPerda, "TForm_Movimento_Perda_Produto"},
    {TipoOrigemNFe::Consignacao, &TForm_Cadastro_NFe::IncluindoViaConsignacao,
     &TForm_Cadastro_NFe::ImportadoViaConsignacao, "TForm_Cadastro_Consignacao"},
    {TipoOrigemNFe::ProdutoDevolucao, &TForm_Cadastro_NFe::IncluindoViaProdutoDevolucao,
     &TForm_Cadastro_NFe::ImportadoViaProdutoDevolucao, "TForm_Movimento_Devolucao_Produto"},
    {TipoOrigemNFe::ProdutoTransfNotaEntrada, &TForm_Cadastro_NFe::IncluindoViaProdutoTransfNotaEntrada,
     &TForm_Cadastro_NFe::ImportadoViaProdutoTransfNotaEntrada, "TForm_Movimento_Produto_Transferencia_NotaEntrada"},
    {TipoOrigemNFe::ContagemEstoque, &TForm_Cadastro_NFe::IncluindoViaContagemEstoque,
     &TForm_Cadastro_NFe::ImportadoViaContagemEstoque, "TForm_Movimento_Contagem_Estoque"},
};

}  // namespace

// ---------------------------------------------------------------- the window's side

bool TForm_Cadastro_NFe::DescartaDigitacao() {
  // With no insertion or edit under way there is nothing to lose, so the user is not asked.
  if (!Incluindo && !Alterando) return true;
  if (!API::Mensagem("A NF-e em digitação ainda não foi gravada e será perdida.\rDeseja continuar?",
                     qv::core::TmConfirma))
    return false;
  CancelaEdicao();
  Incluindo = false;
  return true;
}

// Both flags go up for a new note: the recipient and administrator searches test Alterando alone,
// so with Incluindo only they would ignore the user.
void TForm_Cadastro_NFe::EntraInclusao() {
  CarregaCfops();
  Alterando = true;
  Incluindo = true;
  btnSalvar_->setEnabled(true);
  AbreDados("Dados da Nota");
}

// Found by object name at each call; the result is null when the window has no such check box.
QCheckBox* TForm_Cadastro_NFe::AlteraEstoqueNota() const {
  return findChild<QCheckBox*>(QStringLiteral("chkAlteraEstoque"));
}

void TForm_Cadastro_NFe::CalculaValorIcms() { CalculaItemAtual(&calc::CalculaValorIcms); }

// ---------------------------------------------------------------- the protocol

TConstrutorNFe::TConstrutorNFe(TipoOrigemNFe tipo, std::string espera, QWidget* dono)
    : tipo_(tipo), espera_(std::move(espera)) {
  // Worked on through a local until everything has succeeded: an early return leaves janela_ null,
  // which is what Aberta reports.
  TForm_Cadastro_NFe* janela = nullptr;
  if (!API::CriaForm(janela, "TForm_Cadastro_NFe", dono) || !janela) return;
  if (!janela->DescartaDigitacao()) return;
  API::TelaEspera(true, espera_);
  // Lets the wait screen paint before the work below keeps the event loop busy.
  QApplication::processEvents();
  janela->LimpaOrigensInclusao(true);
  // Both flags of a row take the result of the comparison, so exactly the asked origin ends up
  // true. For Consignacao its row gets true and the other six get false, whatever an earlier build
  // left there.
  for (const auto& f : kFlags) janela->*f.incluindo = janela->*f.importado = f.tipo == tipo;
  try {
    janela->EntraInclusao();
    janela->PreencheDadosIniciaisNF();
  } catch (...) {
    // The window stays in the insert state with what was written; the user cancels there.
    API::TelaEspera(false);
    // An object whose constructor throws gets no destructor call, so the wait screen had to be
    // closed above before the error goes on.
    throw;
  }
  if (janela->vCancelaInclusaoNumeracaoInicial) {
    // The user gave up numbering the series: the window goes back to its list.
    janela->Alterando = janela->Incluindo = false;
    janela->LimpaOrigensInclusao(true);
    janela->EsvaziaDataSets();
    API::TelaEspera(false);
    return;
  }
  janela_ = janela;
  // The grid and the bound editors follow the items once, at the end, not at every field written.
  janela_->cdsItens.DisableControls();
  // Records that one DisableControls is outstanding. One EnableControls answers it, from Conclui
  // or, if the building stops earlier, from the destructor.
  itensDesligados_ = true;
}

TConstrutorNFe::~TConstrutorNFe() {
  // The pointer does not own the window, which must therefore outlive the builder.
  if (janela_ && itensDesligados_) janela_->cdsItens.EnableControls();
  API::TelaEspera(false);
}

void TConstrutorNFe::Origem(std::int64_t codigo) { Origens({codigo}); }

void TConstrutorNFe::Origens(const std::vector<std::int64_t>& codigos) {
  auto& j = *janela_;
  // An empty vector counts as a list too, which keeps front() away from it. Codes {15} store 15 as
  // the single order; {15, 16} store the list text instead.
  const bool lista = codigos.size() != 1;
  const std::string texto = ListaDeCodigos(codigos);
  switch (tipo_) {
    case TipoOrigemNFe::Pedido:
      if (lista) j.vCodigosVariosPedidosImportado = texto;
      else j.vCodigoPedidoImportado = codigos.front();
      break;
    // This origin, like the next two, keeps a single key on the window: the first code, or 0 when
    // there are none.
    case TipoOrigemNFe::OrdemServico: j.vCodigoOrdemServicoImportado = codigos.empty() ? 0 : codigos.front(); break;
    case TipoOrigemNFe::Consignacao: j.vCodigoConsignacaoImportado = codigos.empty() ? 0 : codigos.front(); break;
    case TipoOrigemNFe::ContagemEstoque: j.vCodigoContagemEstoque = codigos.empty() ? 0 : codigos.front(); break;
    case TipoOrigemNFe::ProdutoPerda: j.vCodigosProdutoPerda = texto; break;
    case TipoOrigemNFe::ProdutoDevolucao: j.vCodigoProdutoDevolucaoImportado = texto; break;
    case TipoOrigemNFe::ProdutoTransfNotaEntrada: j.vCodigoProdutoTransfNotaEntradaImportado = texto; break;
    case TipoOrigemNFe::Nenhuma: break;
  }
  static constexpr std::pair<TipoOrigemNFe, const char*> kMarcas[] = {
      {TipoOrigemNFe::Pedido, "NFEVIAPEDIDO"},
      {TipoOrigemNFe::OrdemServico, "NFEVIAORDEMSERVICO"},
      {TipoOrigemNFe::Consignacao, "NFEVIACONSIGNACAO"},
      {TipoOrigemNFe::ProdutoPerda, "NFEVIAPRODUTOPERDA"},
      {TipoOrigemNFe::ProdutoDevolucao, "NFEVIAPRODUTODEVOLUCAO"},
      {TipoOrigemNFe::ProdutoTransfNotaEntrada, "NFEVIAPRODUTOTRANSFNOTAENTRADA"},
      {TipoOrigemNFe::ContagemEstoque, "NFEVIACONTAGEMESTOQUE"}};
  // The mark of the builder's own origin gets "S" and the others "N"; a mark that the data set
  // lacks is skipped.
  for (const auto& [t, campo] : kMarcas)
    if (j.cdsDados.FindField(campo)) GravaCampo(j.cdsDados, campo, Variant(t == tipo_ ? "S" : "N"));
}

bool TConstrutorNFe::Destinatario(std::int64_t codigoExterno) {
  qv::data::DataSet lido;
  // A code of zero or less is not read: the data set stays closed and the overload below reports
  // that nobody was found.
  if (codigoExterno > 0) LeDestinatario(codigoExterno, lido);
  return Destinatario(lido);
}

void TConstrutorNFe::LeDestinatario(std::int64_t codigoExterno, qv::data::DataSet& lido) {
  // The calling document chose its party already, whatever the person's role: its whole row is
  // read here and handed over as the recipient.
  qv::core::TClasseBase pessoa("TPessoa");
  pessoa.SetFiltro("CODIGOEXTERNO", qv::core::tcIgual, Variant(codigoExterno));
  pessoa.SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
  pessoa.CriaCamposCDS(lido, true);
  pessoa.BDToClientDataset(lido);
}

bool TConstrutorNFe::Destinatario(const qv::data::DataSet& lido) {
  // Hidden while a message may have to be answered. If the check below throws, it stays hidden.
  EscondeEspera();
  // Two rows for one code are ambiguous, so the building stops instead of picking one of them.
  if (lido.RecordCount() > 1)
    throw qv::core::AppError("Leitura de Registro retornou mais de um registro chave!", "Linha multiplas!");
  const bool achou = lido.Active() && lido.RecordCount() == 1;
  if (achou) {
    qv::data::DataSet linha;
    // DestinatarioLido moves the cursor of the set it receives, so it works on a copy and the
    // caller's rows stay as they were.
    linha.CopyFrom(lido, true);
    janela_->DestinatarioLido(linha);
  } else {
    qv::core::gui::API::Mensagem("Atenção\nDestinatário não encontrado", qv::core::TmAviso);
  }
  MostraEspera();
  // A row found is not enough: DestinatarioLido returns silently when its CODIGO is not positive,
  // so the note itself is asked.
  return achou && InteiroCampo(janela_->cdsDados, "CODDESTINATARIO") > 0;
}

void TConstrutorNFe::NovoItem() { NovoItemNFe(*janela_); }

void TConstrutorNFe::FechaItem() {
  auto& j = *janela_;
  FechaItemNFe(j, j.cdsComboCFOPItens, j.CabecalhoCalculo(), j.ContextoCalculo());
}

// The order matters: the pending item is posted first, the controls come back before First so that
// they follow the move, and the totals are computed after the CFOP rules have run. Clearing the
// flag keeps the destructor from enabling the controls a second time.
void TConstrutorNFe::Conclui() {
  auto& j = *janela_;
  PostaEdicao(j.cdsItens);
  if (itensDesligados_) j.cdsItens.EnableControls();
  itensDesligados_ = false;
  j.cdsItens.First();
  j.lcbCFOPNFExit();
  j.lcbCFOPNFPropertiesChange();
  j.CalculaTotais();
}

void TConstrutorNFe::EscondeEspera() { API::TelaEspera(false); }
void TConstrutorNFe::MostraEspera() { API::TelaEspera(true, espera_); }

}  // namespace qv::nfe
