#pragma once
// "Emissão de MDF-e": the company's manifests of the configured environment, each status in words
// and colour; a manifest typed on the data tab (header, documents, vehicle and driver, insurance)
// is checked over its lists, saved with its items in one batch and sent from the list.

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "core/data/PaginaPesquisa.h"
#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "fiscal/mdfe/modelo/DadosMDFe.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;
class QTabWidget;
class QDateEdit;
class QEvent;
class QLineEdit;
class QTableView;
class QToolButton;

namespace qv::ui {
class RibbonGroup;
}
namespace qv::core::forms {
class TBarraPagina;
}
namespace qv::reports {
class TConsulta;
}

namespace qv::mdfe {

class TMDFe;

class TForm_Cadastro_MDFe : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT

  // The manifest the window edits, its header the base's cdsDados and its lists the names below; the
  // window's for its whole life (its editors are bound to it). Declared first, so the names bind to it.
  std::unique_ptr<TDadosMDFe> mdfe_;

 public:
  // A window on a manifest of its own, or on a built one handed over (ModeloMontado.h).
  explicit TForm_Cadastro_MDFe(QWidget* parent = nullptr);
  ~TForm_Cadastro_MDFe() override;

  bool Pesquisar() override;
  // The next page of the search onto the list ("Mais MDF-e"); false when nothing was left to read.
  bool MaisMDFe();
  QString TextoPagina() const;
  void LimpaFiltroTela() override;
  // The panel's initial state: the last two days and today, every status, no number.
  void IniciaFiltros();
  void Inserindo() override;
  void InsereItem() override;
  // A saved manifest opened for edit: its lists refilled into the pages, and what was loaded kept
  // as the old state, so the save writes only the changed, added and deleted children.
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void AlteraItem() override;
  // The open CT-e, NF-e and insurance rows cancelled as their own "Cancelar" does, then the base's.
  void CancelaEdicao() override;
  // Decided by the status read with the record: another workstation may have sent it meanwhile.
  bool ValidaStatus() override;
  // A manifest the authority has answered (authorised, closed, cancelled) is a fiscal document: it is
  // not deleted, as it is not changed. A draft goes with every line (the database ties them to it).
  bool Excluir() override;

  // The save button: the lists' checks, then the base save.
  void Salvar();
  // "Envio Simplificado": the manifest of the list's current row checked and sent.
  void EnvioSimplificado();
  // "Enviar em Contingência": signed and kept without calling the authority, then printed.
  void EnviarContingencia();
  // "Gerar e Validar (Sem envio)", "Imprimir MDF-e" and "Verificar Status do MDF-e" of the list's manifest.
  void GerarEValidar();
  void Imprimir();
  void VerificarStatus();
  // "Salvar PDF" (a cancelled manifest's cancellation) and "Salvar XML" of a processed manifest of the
  // list, into the folder the user picks, which the user may then open.
  void SalvarPDF();
  void SalvarXML();
  // "Encerrar" and "Cancelar" of an authorised manifest of the list, after the user's yes.
  void Encerrar();
  void Cancelar();
  // "Enviar Email" of an authorised, closed or cancelled manifest of the list.
  void EnviarEmail();
  // "Enviar Email (Varios XMLs)": the list of authorised and closed manifests with their ticks and
  // the bar that mails the ticked ones together; leaving it brings the ordinary list back.
  void ModoEnvioEmail(bool ativo);
  bool EmModoEnvioEmail() const { return modoEmail_; }
  void EnviarEmailMarcados();
  void MarcaTodos(bool marca);
  // The current row's tick inverted, then the next row.
  void MarcaDesmarca();
  void cxPageControl1Change() override;
  // The "Principal" cell of this vehicle row (1-based) changed: "S" makes it the only main one.
  void PrincipalAlterado(int linha);
  // "Consultar Não encerrados": the company's manifests the authority holds open, to close one.
  void ConsultarNaoEncerrados();
  // "Atualizar Xml MDF-e": the list's manifest updated from an authorised file, then searched again.
  void AtualizarXml();
  // "Adicionar" of the item panels.
  // The vehicle of the typed plate among the company's, or the look-up window; a choice there is
  // saved at once. The driver likewise by the employee's code.
  void PesquisaVeiculo(bool porBotao);
  void PesquisaMotorista(bool porBotao);
  // The company's authorised NF-e of the typed number, or the look-up window; each NF-e once.
  void PesquisaNFe(bool porBotao);
  // "Adicionar Várias NF-e's": the NF-e ticked in the picker, each company NF-e once.
  void AdicionaVariasNFe();
  // "Produto Predominante": the product group follows "Incluir Produto Predominante", the loading
  // and unloading groups follow "MDF-e Lotação"; the buttons pick a product or an NCM.
  void IncluiProdutoPredominante(bool incluir);
  void MDFeLotacao(bool sim);
  void PesquisaProdutoPredominante();
  void PesquisaNcmProduto();
  // "Forma Pagamento Frete": the payer's document editor follows the person type; the payer and the
  // bank are looked up; the component's advance is typed only when paid in instalments.
  void TipoPessoaPagamento();
  // The CT-e look-up of the open CT-e row: the number typed, or the look-up window at once.
  void PesquisaCTe(bool porBotao);
  // The cargo totals from the CT-e listed, unless they are typed by hand.
  void CalculaValorPeso();
  // "Local de coleta" (`coleta`) or "Local de entrega": the typed code found in the municipality
  // table, or the look-up window; nothing chosen leaves code and name cleared.
  void PesquisaMunicipio(bool coleta, bool porBotao, const std::string& texto);
  // The emitter type chosen: refused while documents of the other kind are listed, else the
  // documents sheet, the product flag and the totals follow it.
  void TipoEmitente();
  // The toll voucher typed in the group's fields, once each, after both CNPJs are checked.
  void AdicionaValePedagio();
  void PesquisaResponsavelPagamento();
  void PesquisaBanco(bool porBotao);
  void FormaPagamentoComponente();

  // The manifest's lists the data tab edits: the model's, by the names the window's editors, grids and
  // tests bind to.
  qv::data::DataSet &cdsVeiculo = mdfe_->cdsVeiculo, &cdsMotorista = mdfe_->cdsMotorista, &cdsNFe = mdfe_->cdsNFe,
                    &cdsCTe = mdfe_->cdsCTe, &cdsSeguro = mdfe_->cdsSeguro,
                    &cdsSeguroAverbacao = mdfe_->cdsSeguroAverbacao, &cdsPercurso = mdfe_->cdsPercurso,
                    &cdsProdPredominante = mdfe_->cdsProdPredominante;
  // The transport units, their seals and the dangerous goods of the CT-e listed.
  qv::data::DataSet &cdsInfUniTranspCTe = mdfe_->cdsInfUniTranspCTe, &cdsLacreUnidTransp = mdfe_->cdsLacreUnidTransp,
                    &cdsProdPerigosos = mdfe_->cdsProdPerigosos;
  // The waterway modal's vessel row and its lists.
  qv::data::DataSet &cdsAquaviario = mdfe_->cdsAquaviario, &cdsTerminais = mdfe_->cdsTerminais,
                    &cdsComboio = mdfe_->cdsComboio, &cdsUnidadeCarga = mdfe_->cdsUnidadeCarga,
                    &cdsUnidadeTransporte = mdfe_->cdsUnidadeTransporte;
  // The road's toll vouchers and freight payment groups with their components and instalments.
  qv::data::DataSet &cdsValePedagio = mdfe_->cdsValePedagio, &cdsFormaPagamentoFrete = mdfe_->cdsFormaPagamentoFrete,
                    &cdsCompPagFrete = mdfe_->cdsCompPagFrete, &cdsPrazoPagamento = mdfe_->cdsPrazoPagamento;

  // The window's own: the copies the open CT-e, insurance and payment group are edited in, and the
  // code lists the pages offer.
  qv::data::DataSet cdsSeguroAverbacaoEdicao, cdsInfUniTranspCTeEdicao, cdsLacreUnidTranspEdicao,
      cdsProdPerigososEdicao, cdsCompPagFreteEdicao, cdsPrazoPagamentoEdicao;
  qv::data::DataSet cdsResponsavelSeguro, cdsTipoPessoaSeguro, cdsTipoEmitente, cdsModal, cdsTipoTransportador,
      cdsUnidadePeso, cdsTipoUnidadeTransporte, cdsTipoEmbarcacao, cdsTipoNavegacao, cdsTipoTerminal,
      cdsTipoUnidadeCarga, cdsTipoUnidadeVazia, cdsTipoValePedagio, cdsCategoriaVeicular;

  // The cargo types a predominant product takes, and the freight payment's code lists.
  qv::data::DataSet cdsTipoCarga, cdsTipoPessoaPagamento, cdsTipoComponente, cdsFormaComponente;

  // What tests type into.
  QLineEdit* EdVeiculo() const { return edVeiculo_; }
  QLineEdit* EdMotorista() const { return edMotorista_; }
  QLineEdit* EdChaveNFe() const { return edChaveNFe_; }
  QLineEdit* EdSeguradora() const { return edSeguradora_; }
  QLineEdit* EdCnpjSeguradora() const { return edCnpjSeguradora_; }
  QLineEdit* EdApolice() const { return edApolice_; }
  QLineEdit* EdAverbacao() const { return edAverbacao_; }
  QToolButton* BotaoEnvioSimplificado() const { return btnEnvio_; }
  QCheckBox* FiltroNumero() const { return chkNumero_; }
  QLineEdit* NumeroFiltro() const { return edNumero_; }
  QCheckBox* FiltroData() const { return chkData_; }
  QComboBox* StatusFiltro() const { return cbStatus_; }
  QRadioButton* LotacaoSim() const { return rbLotacaoSim_; }
  QRadioButton* LotacaoNao() const { return rbLotacaoNao_; }

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  TForm_Cadastro_MDFe(QWidget* parent, std::unique_ptr<TDadosMDFe> mdfe);
  void CriaDataSets();
  // The pages' lists handed to the record being saved, each with its children by control number.
  void EntregaItens(bool alterando);
  void MontaFiltros();
  void MontaDados();
  void MontaProdutoPredominante();
  void MontaPagamentoFrete();
  void MontaValePedagio();
  void MontaAquaviario();
  void MontaSeguro(QWidget* pagina);
  void MontaVeiculos(QWidget* pagina);
  void MontaNFe(QWidget* folha);
  // The open NF-e row's sheet: its own number look-up for "Própria", the typed key for "Terceiros".
  void MostraEmissaoNFe();
  // A vehicle saved: its usual driver offered when none is listed, its trailers added after it.
  void VeiculoGravado();
  // The open insurance row's responsible and person type on their radios, the options the emitter
  // type allows and the fields the responsible needs.
  void MostraSeguro();
  // "Averbação OnLine": each stored document of the manifest sent to the configured insurer, its
  // protocol added once to the open insurance's endorsements.
  void AverbacaoOnline();
  void MostraNomesMunicipios();
  // The value and weight typed only with "Informar Valores Manualmente" ticked.
  void MostraTotais();
  // The pages of the manifest's modal shown, the others hidden.
  void MostraPaginasDoModal();
  void MontaCTe(QWidget* folha);
  struct PainelItem;
  struct AcoesPainel;
  // An item list's grid with "Adicionar", "Alterar", "Gravar", "Cancelar" and "Excluir" over the data
  // group the caller fills; Gravar posts only when the check finds nothing.
  PainelItem& NovoPainel(QWidget* pai, const char* sufixo, const QString& titulo, qv::data::DataSet& ds,
                         const char* grade, AcoesPainel acoes);
  // The product row the page edits, in edit, once there is one.
  qv::data::DataSet& ProdutoEmEdicao();
  // The page's groups as the record's flag and the product's lotação say.
  void MostraProdutoPredominante();
  // The texts and an unmarked box on the rows of a page read.
  void LegendaPesquisa(qv::data::DataSet& pagina);
  // The rows of a page read (the search's answer) onto the list, their texts filled in.
  void AcrescentaLinhas(qv::data::DataSet& lido);
  // The list's columns sized to what they hold, the key whole on the smallest screen.
  void AjustaColunas();
  bool ajustePendente_ = false;
  // The record of the list's current row, read again, when its status is "A".
  std::unique_ptr<TMDFe> AutorizadoDaLista();
  // The record of the list's current row, read again; nothing without a row.
  std::unique_ptr<TMDFe> DaLista();
  void Relocaliza(const std::string& codigo);
  // The action run, then the list searched again on this manifest.
  void RelocalizaDepois(const std::string& codigo, const std::function<void()>& acao);

  QLineEdit* edVeiculo_ = nullptr;
  QLineEdit* edMotorista_ = nullptr;
  QLineEdit* edChaveNFe_ = nullptr;
  QLineEdit* edSeguradora_ = nullptr;
  QLineEdit* edCnpjSeguradora_ = nullptr;
  QLineEdit* edApolice_ = nullptr;
  QLineEdit* edAverbacao_ = nullptr;
  QToolButton* btnEnvio_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QCheckBox* chkData_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  std::vector<std::unique_ptr<PainelItem>> paineis_;
  PainelItem* painelPagamento_ = nullptr;
  PainelItem* painelComponente_ = nullptr;
  PainelItem* painelPrazo_ = nullptr;
  PainelItem* painelCTe_ = nullptr;
  PainelItem* painelTerminais_ = nullptr;
  PainelItem* painelComboio_ = nullptr;
  PainelItem* painelUnidadesCarga_ = nullptr;
  PainelItem* painelUnidadesTransporte_ = nullptr;
  QWidget* tabAquaviario_ = nullptr;
  QWidget* tabVeiculos_ = nullptr;
  QWidget* tabPagamentoFrete_ = nullptr;
  PainelItem* painelUnidade_ = nullptr;
  PainelItem* painelLacre_ = nullptr;
  PainelItem* painelPerigosos_ = nullptr;
  QLineEdit* edNumeroCTe_ = nullptr;
  QCheckBox* chkFiltroCTe_ = nullptr;
  QTabWidget* folhasDocumentos_ = nullptr;
  QWidget* tabValePedagio_ = nullptr;
  QLineEdit* edCnpjFornecedorVale_ = nullptr;
  QLineEdit* edCnpjResponsavelVale_ = nullptr;
  QLineEdit* edNumeroVale_ = nullptr;
  QLineEdit* edValorVale_ = nullptr;
  QComboBox* cbTipoVale_ = nullptr;
  QGroupBox* gbProduto_ = nullptr;
  QGroupBox* gbCarregamento_ = nullptr;
  QGroupBox* gbDescarregamento_ = nullptr;
  QRadioButton* rbLotacaoSim_ = nullptr;
  QRadioButton* rbLotacaoNao_ = nullptr;
  // "Dados Seguro": the insurance rows and, while one is open, its endorsements in the copy.
  PainelItem* painelSeguro_ = nullptr;
  PainelItem* painelVeiculo_ = nullptr;
  PainelItem* painelNFe_ = nullptr;
  QLineEdit* edNumeroNFe_ = nullptr;
  QCheckBox* chkFiltroNFe_ = nullptr;
  QRadioButton* rbNFePropria_ = nullptr;
  QRadioButton* rbNFeTerceiros_ = nullptr;
  PainelItem* painelMotorista_ = nullptr;
  bool vinculado_ = false;  // the vehicle being added has trailers linked
  std::tuple<qv::data::Variant, qv::data::Variant, qv::data::Variant> motoristaDoVeiculo_;  // key, code, name
  PainelItem* painelAverbacao_ = nullptr;
  std::vector<QRadioButton*> rbResponsavelSeguro_, rbTipoPessoaSeguro_;
  QCheckBox* chkTotalManual_ = nullptr;
  qv::data::DataSet municipios_;
  bool modoEmail_ = false;
  // The company's default modal (its MDF-e configuration), read once: it picks the list's columns.
  std::optional<int> modalPadrao_;
  int ModalPadrao();
  // The search being read a page at a time: its filters, where it stands and its count.
  std::unique_ptr<qv::reports::TConsulta> consultaPesquisa_;
  qv::core::PosicaoPagina posicaoPagina_;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  bool trocandoPrincipal_ = false;
  qv::ui::RibbonGroup* barraEmail_ = nullptr;
};

}  // namespace qv::mdfe
