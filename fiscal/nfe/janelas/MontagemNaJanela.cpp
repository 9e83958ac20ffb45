#include "fiscal/nfe/janelas/MontagemNaJanela.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

#include "app/configuracao/EmpresaConfiguracao.h"
#include "app/configuracao/SecoesConfiguracao.h"
#include "core/base/Erros.h"
#include "core/data/ClasseBase.h"
#include "core/forms/ModeloMontado.h"
#include "core/gui/APIJanelas.h"
#include "core/gui/Pesquisa.h"
#include "core/net/DAOConexao.h"
#include "core/net/LoteConsulta.h"
#include "core/net/Sessao.h"
#include "fiscal/nfe/calc/ImpostosItem.h"
#include "fiscal/nfe/calc/TotaisNota.h"
#include "fiscal/nfe/janelas/Form_Cadastro_NFe.h"
#include "fiscal/nfe/janelas/Form_Input_NFECFOP.h"
#include "fiscal/nfe/modelo/ConstrutorNFe.h"
#include "fiscal/nfe/modelo/MontagemNFe.h"
#include "fiscal/nfe/modelo/PonteCalculo.h"
#include "fiscal/nfe/registro/NFe.h"
#include "fiscal/nfe/registro/AliquotasUF.h"
#include "platform/text/Texto.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Ribbon.h"
#include "reports/Consulta.h"

namespace qv::nfe {

using qv::core::Variant;
using qv::core::gui::API;
using qv::data::DataSetState;

// ---------------------------------------------------------------- the window's
// side

bool TForm_Cadastro_NFe::DescartaDigitacao() {
  if (!Incluindo && !Alterando) return true;
  if (!API::Mensagem("A NF-e em digitação ainda não foi gravada e será "
                     "perdida.\rDeseja continuar?",
                     qv::core::TmConfirma))
    return false;
  CancelaEdicao();
  Incluindo = false;
  return true;
}

void TForm_Cadastro_NFe::EntraInclusao() {
  CarregaCfops();
  Alterando = true;
  Incluindo = true;
  btnSalvar_->setEnabled(true);
  AbreDados("Dados da Nota");
}

QCheckBox* TForm_Cadastro_NFe::AlteraEstoqueNota() const {
  return findChild<QCheckBox*>(QStringLiteral("chkAlteraEstoque"));
}

void TForm_Cadastro_NFe::CalculaValorIcms() { CalculaItemAtual(&calc::CalculaValorIcms); }

void TForm_Cadastro_NFe::MarcaOrigens(TipoOrigemNFe tipo, const std::vector<std::int64_t>& codigos) {
  origemInclusao = {tipo, codigos};
  origemReabre = tipo;
}

TForm_Cadastro_NFe* TForm_Cadastro_NFe::AbreNaMontagem(std::unique_ptr<TNFeEmMontagem> nota) {
  if (!nota) return nullptr;
  TNFeEmMontagem& m = *nota;
  // An open window let go for a built note does not bring back the windows its own note came from:
  // the new note's origin is where the user is. Kept when that window stays.
  std::vector<std::pair<QPointer<TForm_Cadastro_NFe>, TipoOrigemNFe>> abertas;
  for (auto* w : QApplication::topLevelWidgets())
    if (auto* aberta = qobject_cast<TForm_Cadastro_NFe*>(w); aberta && aberta->isVisible())
      abertas.emplace_back(aberta, std::exchange(aberta->origemReabre, nullptr));
  auto* j = qv::core::forms::AbreComModelo<TForm_Cadastro_NFe, TDadosNFe>(std::move(nota), "TForm_Cadastro_NFe");
  if (!j) {
    for (auto& [aberta, origem] : abertas)
      if (aberta && aberta->isVisible()) aberta->origemReabre = origem;
    return nullptr;
  }
  // The window took the very object built (AbreComModelo hands it to the window it made).
  return j->nota_.get() == &m && j->RevisaMontada(m) ? j : nullptr;
}

bool TForm_Cadastro_NFe::RevisaMontada(TNFeEmMontagem& m) {
  // A window just opened skips its show-time search once the note is in: the search of the list
  // behind the note is kept here unread, before the insert, and the save carries it in its own
  // request (a cancelled note searches it then).
  if (!relida_.Lembrada()) {
    qv::ui::guarded([this] { relida_.Lembra([this] { return PesquisaLista(); }); });
    listaPorLer_ = true;
  }
  LimpaOrigensInclusao(true);
  MarcaOrigens(m.origem, m.codigosOrigem);
  EntraInclusao();
  vCancelaInclusaoNumeracaoInicial = false;
  serieFixa_ = false;
  if (comboIndFinal_) comboIndFinal_->setCurrentIndex(0);
  edSerie_->setReadOnly(false);
  // The built note is this window's own: its header is edited from where the build left it (the
  // save takes an edited row as it takes a new one).
  for (auto* d : {&cdsDados, &cdsItens, &cdsDuplicata, &cdsFormaPagamento}) PostaEdicao(*d);
  if (cdsDados.IsEmpty()) {
    cdsDados.Append();
  } else {
    cdsDados.First();
    cdsDados.Edit();
  }
  dadosDestinatario_ = {};
  if (m.pessoa.Active() && !m.pessoa.IsEmpty())
    LeDestinatario(m.pessoa);
  else {
    ufDestinatario_.clear();
    cnpjDestinatario_.clear();
    tipoContribuente_ = 'C';
  }
  FiltraCfop();
  // The stock places the build read, for the window's lists: the note's location and its items' are
  // shown by their names.
  if (!cdsLocalEstoque.Active() || cdsLocalEstoque.IsEmpty()) {
    if (m.cdsLocalEstoque.Active() && !m.cdsLocalEstoque.IsEmpty()) {
      cdsLocalEstoque.Close();
      cdsLocalEstoque.ClearFieldDefs();
      cdsLocalEstoque.CopyFrom(m.cdsLocalEstoque, true);
    } else {
      LeLocaisEstoqueNFe(cdsLocalEstoque);
    }
  }
  // The note's number and the first item's stock need nothing the user picks: one request, unless the
  // origin's own request brought them in this action.
  const int serie = SerieNovaNFe(TipoImposto());
  cdsItens.First();
  const std::int64_t produto = cdsItens.IsEmpty() ? 0 : InteiroCampo(cdsItens, "CODPRODUTO");
  const std::int64_t grade = cdsItens.IsEmpty() ? 0 : InteiroCampo(cdsItens, "GRADE");
  qv::data::DataSet lida;
  qv::data::DataSet* numero = &lida;
  const bool trazidos = std::exchange(m.lidosNaAcao, 0) == qv::core::TDAOConexao::Acao() && m.serieLida == serie &&
                        m.numeracaoLida.Active();
  if (trazidos) {
    numero = &m.numeracaoLida;
    // The stock read for the first item the origin had, when it is this one.
    if (m.estoqueLido.Active() && !m.estoqueLido.IsEmpty()) m.estoqueLido.First();
    if (produto > 0 && grade <= 0 && m.estoqueLido.Active() && !m.estoqueLido.IsEmpty() &&
        InteiroCampo(m.estoqueLido, "CODIGOPRODUTO") == produto) {
      estoqueLido_.Close();
      estoqueLido_.ClearFieldDefs();
      estoqueLido_.CopyFrom(m.estoqueLido, true);
      estoqueLidoProduto_ = produto;
      estoqueLidoGrade_ = 0;
      estoqueLidoAcao_ = qv::core::TDAOConexao::Acao();
    }
  } else {
    qv::reports::TConsulta numeracao;
    const std::string sqlNumero = numeracao.SqlNumeroNFe(serie);
    qv::core::EmUmPedido([&] {
      numeracao.LeNumeroNFe(sqlNumero, lida);
      if (produto > 0) LeEstoqueItem(produto, grade);
    });
  }
  if (!NumeraNovaNota(TNFe::SerieNumeroLido(*numero, serie))) {
    // The user gave up numbering the series: the window goes back to its list.
    vCancelaInclusaoNumeracaoInicial = true;
    Alterando = Incluindo = false;
    LimpaOrigensInclusao(true);
    nota_->EsvaziaDataSets();
    return false;
  }
  // The tabs the header CFOP shows; the stock change stays the one the origin
  // built.
  const Variant estoque = cdsDados.FieldByName("ALTERAESTOQUE").Value();
  lcbCFOPNFExit();
  GravaCampo(cdsDados, "ALTERAESTOQUE", estoque);
  if (auto* chk = AlteraEstoqueNota()) {
    if (m.estoqueFixo) chk->setEnabled(false);
    chk->setChecked(TextoCampo(cdsDados, "ALTERAESTOQUE") == "S");
  }
  cdsItens.First();
  MostraTotais();
  return true;
}

// ---------------------------------------------------------------- the answers on a screen

namespace {

class TRespostasJanela : public TRespostasMontagem {
 public:
  bool LiberaNotaEmDigitacao() override {
    for (auto* w : QApplication::allWidgets())
      if (auto* aberta = qobject_cast<TForm_Cadastro_NFe*>(w); aberta && !aberta->DescartaDigitacao()) return false;
    return true;
  }
  void Avisa(const std::string& texto) override { API::Mensagem(texto, qv::core::TmAviso); }
  bool Confirma(const std::string& pergunta) override { return API::Mensagem(pergunta, qv::core::TmConfirma); }
  std::int64_t EscolheCfopST(const std::string& texto, int sugestao) override {
    TForm_Input_NFECFOP dialogo(QApplication::activeWindow());
    dialogo.setProperty("Texto", QString::fromStdString(texto));
    dialogo.setProperty("ItemIndex", sugestao);
    dialogo.exec();
    return dialogo.property("Valor").toInt();
  }
  std::int64_t EscolheDestinatario(const std::string& aviso) override {
    API::Mensagem(aviso, qv::core::TmAviso);
    auto pessoa = std::make_unique<qv::core::TClasseBase>("TPessoa");
    pessoa->SetFiltro("REDE", qv::core::tcIgual, Variant(qv::core::SessaoAtiva().IDRede()));
    const auto escolhida = qv::core::gui::TPesquisa::PesquisaClasse(std::move(pessoa));
    return escolhida ? escolhida->GetCampo("CODIGOEXTERNO").TryInt64().value_or(0) : 0;
  }
  void Espera(bool mostra, const std::string& texto) override {
    API::TelaEspera(mostra, texto);
    if (mostra) QApplication::processEvents();
  }
};

}  // namespace

TRespostasMontagem& RespostasDaJanela() {
  static TRespostasJanela respostas;
  return respostas;
}

TForm_Cadastro_NFe* AbreNaJanelaNFe(std::unique_ptr<TNFeEmMontagem> nota) {
  return TForm_Cadastro_NFe::AbreNaMontagem(std::move(nota));
}

}  // namespace qv::nfe
