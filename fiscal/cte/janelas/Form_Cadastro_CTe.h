#pragma once
// "Emissão de CT-e": the carrier's CT-e documents of the configured environment, searched a page at
// a time by issue date, number, kind and status, each row's kind and status in words and colour;
// a document entered or changed on the data tabs (parties and places, documents carried, cargo,
// values and taxes) and saved with its lists after the window's checks.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QColor>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "fiscal/cte/janelas/PesquisaCTe.h"
#include "fiscal/cte/modelo/DadosCTe.h"
#include "fiscal/cte/modelo/OrigemCTe.h"
#include "fiscal/cte/modelo/RegrasCTe.h"
#include "core/data/PaginaPesquisa.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace qv::core::forms {
class TBarraPagina;
}
namespace qv::core {
class TClasseBase;
}
namespace qv::ui {
class RibbonGroup;
}
namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::cte {

struct TCTeEmMontagem;

class TCte;
struct PadroesEDI;

class TForm_Cadastro_CTe : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT

  // The CT-e the window edits, its header the base's cdsDados and its lists the names below; the
  // window's for its whole life (its editors are bound to it). Declared first, so the names bind to it.
  std::unique_ptr<TDadosCTe> cte_;

 public:
  // A window on a CT-e of its own, or on the built one AbreNaMontagem hands over.
  explicit TForm_Cadastro_CTe(QWidget* parent = nullptr);
  ~TForm_Cadastro_CTe() override;

  bool Pesquisar() override;
  // A voided number is neither changed nor shown.
  bool AntesDeEditar() override;
  // Decided by the status read with the record: another workstation may have sent it meanwhile.
  bool ValidaStatus() override;
  bool Excluir() override;
  void ExibeAbaPesquisa(bool pExibe) override;
  // The panel's defaults: the last 15 days, every kind and status, no number.
  void IniciaFiltrosPesquisa();
  // The filters the panel asks now; raises when the number filter has no number.
  FiltroPesquisaCTe FiltroDaTela();

  // What tests look at.
  QCheckBox* FiltroData() const { return chkData_; }
  QCheckBox* FiltroNumero() const { return chkNumero_; }
  QLineEdit* Numero() const { return edNumero_; }
  QComboBox* Status() const { return cbStatus_; }
  QComboBox* Tipo() const { return cbTipo_; }
  QDateEdit* Inicio() const { return dtInicio_; }
  QDateEdit* Fim() const { return dtFim_; }
  qv::core::forms::TBarraPagina* BarraPagina() const { return barraPagina_; }
  // The text colour the grid gives the cell of `campo` in `linha`; invalid keeps the grid's.
  QColor CorDaCelula(int linha, const char* campo) const;
  // Reads the next page of the last search onto the list.
  void MaisCTe();

  // A new CT-e window in insertion (numbered there, the company's first number asked there) holding
  // the CT-e built with no window, taken over from `nota` whole (nothing moved or copied), marked as
  // coming from its trip; the parties and towns the build found nobody for are searched for as the
  // window's code search does. An open CT-e window, holding a CT-e of its own, is closed first (asked
  // as its closing asks when a document is being typed there). Null when the insertion was refused
  // (no right, the company's CT-e setup missing: said by the window) or the open window stayed; the
  // built CT-e is then dropped.
  static TForm_Cadastro_CTe* AbreNaMontagem(TCTeEmMontagem& nota);

  // ---- the document being entered or changed ----
  void Inserindo() override;
  bool DepoisDeDeEditar() override;
  void Editando() override;
  void InsereItem() override;
  void AlteraItem() override;
  void Incluir() override;
  void Gravar() override;
  void CancelaEdicao() override;
  // A CT-e entered from a trip: the trip takes its key in the save's batch.
  bool AntesDeComitar() override;
  // Tabs and editors by the document's kind.
  void ConfiguraCampos();
  // The save's first stage: parties ticked without a person, then the required editors per tab.
  bool ValidaAbas();
  // The save's second stage: every failing rule in one warning.
  bool ValidaDadosCTe();

  // Parties by external code (`pBotao`: the picker at once); a cancelled picker clears the party.
  void PesquisaRemetente(const std::string& pCodigo, bool pBotao);
  void PesquisaDestinatario(const std::string& pCodigo, bool pBotao);
  void PesquisaExpedidor(const std::string& pCodigo, bool pBotao);
  void PesquisaRecebedor(const std::string& pCodigo, bool pBotao);
  void PesquisaTomador4(const std::string& pCodigo, bool pBotao);
  // "Alterar Endereço": one of the party's registered addresses, picked (the sender and the
  // recipient then propose their municipality as the place); `parte` 0 sender to 4 other payer.
  void SelecionaEnderecoPessoa(int parte);
  // A stored address choice read again when a document is opened (the picker when it is gone).
  void CarregaEnderecoPessoa(std::int64_t codEndereco, int parte);
  // "CT-e Original": the authorised CT-e a complement completes, picked; the complement is prepared
  // from it again.
  void PesquisaCteVinculado(const std::string& pCodigo, bool pBotao);
  // Municipalities of collection and delivery by IBGE code.
  void PesquisaLocalColeta(const std::string& pCodigo, bool pBotao);
  void PesquisaLocalEntrega(const std::string& pCodigo, bool pBotao);
  // The NF-e the freight carries read from their XML files (pSimplesVarios 2: several files).
  void CapturaXmlNFe(int pSimplesVarios);
  void CalculaValores();
  // The IBS and the CBS of the document's day into the data row, from the server's tables (IbsCbsCTe.h).
  void CalculaIbsCbs();
  // The destination state's ICMS share, worked out again by the save.
  void CalculaIcmsUFFim();
  void CalculaValorFretePercentualCliente(double pPercentual);
  void CalculaTotalCarga();
  void GravaPeso(const std::string& pQuantidade, const std::string& pUnidade, const std::string& pTipomedida);
  // The cargo panel's typed quantity, or the values panel's typed component, into its list as its
  // "Gravar" puts it (the boxes cleared); the caption of what is missing (painted) when typed half,
  // empty otherwise.
  std::string GravaQuantidadeDigitada();
  std::string GravaComponenteDigitado();
  // Both, as the save takes them; false (told, its page in front) when one is typed half.
  bool GravaDigitadoNosPaineis();

  // ---- actions on the document selected in the list ----
  void EnviarCTe(bool pContingencia);
  void GerarValidar();
  void Imprimir();
  // The DACTE of a document not yet authorised, generated unsigned, in the preview.
  void PrevisaoDacte();
  void ImprimirUltimoEvento();
  // The DACTE PDF into the folder the user picks (a cancelled document's event into the PDF
  // folder); the file written, empty when nothing was.
  std::string SalvarPDF();
  // The folder picker "Salvar PDF" asks (tests answer it); the folder dialog when none.
  static void SetEscolhePasta(std::function<std::string(const std::string&)> f);
  void SalvarXML();
  void EnviarEmailCTe();
  void CancelarCTe();
  // The correction letters of the listed document, in their editor, modally.
  void AbreCartaCorrecao();
  void VerificarStatusServico();
  void VerificarStatusCTe();
  // 0 proof of delivery, 1 failed delivery, 2 cancellation of a proof.
  void EntregaCTe(int tipo);
  void AnularCTe();
  void InutilizarNumeracao();
  // Shows why the selected document refuses an event or a document made from it.
  bool ValidaOperacaoCTe();
  // The several-document mail: the list searched for authorised documents with their marks shown
  // and the mail bar instead of the other bars.
  void ModoEnvioEmail(bool ativo);
  bool EmModoEnvioEmail() const { return modoEmail_; }
  bool EnviarEmailVariosXml();
  // The marked documents' DACTE as PDF into `caminho`; the mail bar's "Salvar PDF" asks the folder.
  bool SalvarPDFVarios(const std::string& caminho);
  void SalvarPDFVariosDaBarra();
  // Marks or unmarks every row; a row that is not authorised refuses "S" and ends the walk.
  void MarcaTodos(bool marcar);
  // The Space key on the list: the current row's mark toggled and the next row current.
  void MarcaDesmarca();
  // "Integra Cte's Filtrados (Autorizadas/Cancelados)": the listed authorised and cancelled CT-e
  // handed again to the accounting integration.
  void IntegraDominioCTe();
  void IntegraDominioCTeFiltrado();
  // "Atualizar Xml CT-e": the listed CT-e takes its document from a processed XML file.
  void AtualizarXmlCTe();
  // Invoicing the listed CT-e into receivable titles, and its reversal.
  void FaturarCTe();
  void EstornarFaturamento();
  // A complementary or a substitute CT-e of the listed one, entered on the data tabs.
  void ComplementarCTe();
  void SubstituirCTe();
  // A new subcontracting CT-e filled from the contracting carrier's CT-e XML file (empty: the user
  // chooses it): the parties found or registered by their documents, that carrier as the
  // expeditor who pays, the documents and the cargo carried, and that CT-e as the previous one.
  // Left unsaved on the data tab; a file that cannot be read leaves no new document.
  void IncluirCteSubContratacaoXML(std::string caminho);
  void ImportarCteSubContratacaoXML(const std::string& caminho);
  // "Importar EDI (.Txt)": one CT-e "G" per pre-document of the shipper's text file, all in one
  // batch with the defaults of the import dialog; a sender or vehicle not registered stops it
  // before anything is written. Missing recipients and redispatch carriers are registered.
  void ImportarEDI();
  // The file and the defaults the import asks (tests answer them); the dialogs when none.
  static void SetEscolheArquivoEDI(std::function<std::string()> f);
  static void SetDialogoEDI(std::function<bool(PadroesEDI&)> f);
  void PreparaInclusao(const TCte& source);
  void PreparaComplemento(const TCte& source);
  void PreparaSubstituicao(const TCte& source);
  // Searches again and selects the document of `codigo`.
  void PesquisaEPosiciona(std::int64_t codigo);

  // The lists the document carries while it is edited: the CT-e's, by the names the window's editors,
  // grids and tests bind to.
  qv::data::DataSet &cdsNFCte = cte_->cdsNFCte, &cdsNFeCte = cte_->cdsNFeCte,
                    &cdsNFOutrosCte = cte_->cdsNFOutrosCte, &cdsDocAnteriores = cte_->cdsDocAnteriores,
                    &cdsPeso = cte_->cdsPeso, &cdsDespesaCte = cte_->cdsDespesaCte,
                    &cdsInfoContribuinte = cte_->cdsInfoContribuinte, &cdsModalAquaviario = cte_->cdsModalAquaviario,
                    &cdsModalAquaviarioBalsa = cte_->cdsModalAquaviarioBalsa,
                    &cdsModalAquaviarioContainer = cte_->cdsModalAquaviarioContainer,
                    &cdsModalAquaviarioContainerLacre = cte_->cdsModalAquaviarioContainerLacre,
                    &cdsModalAquaviarioContainerDocumentos = cte_->cdsModalAquaviarioContainerDocumentos;
  bool FComplementacao = false;
  bool FSubstituicao = false;
  // The document (a trip, for example) the CT-e being inserted is made from; its save links them.
  qv::cte::OrigemCTe Origem;

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  TForm_Cadastro_CTe(QWidget* parent, std::unique_ptr<TDadosCTe> cte);
  // Writes the mark a row accepts; false (with "CTe não autorizado!") when it refuses "S".
  bool Marca(const std::string& marca);
  void CriaDataSets();
  void MontaFiltros();
  void LegendaPesquisa(qv::data::DataSet& lista);
  void CarregaTabelas();
  void MontaDados();
  void MontaAcoes();
  // The selected row's key, status and kind (0, "" and 0 with no row).
  std::int64_t CodigoLinha() const;
  std::string StatusLinha() const;
  int TipoLinha() const;
  // The selected document read afresh; raises when it is gone.
  std::unique_ptr<TCte> LeCTe() const;

  void MontaParte(QTabWidget* abas, int parte);
  QWidget* MontaEntrega();
  void MontaRetiradaSubstituicaoAnulacao();
  void MontaDocumentos(QWidget* aba);
  void MontaMercadoria(QWidget* aba);
  void MontaValores(QWidget* aba);
  void MontaAquaviario(QWidget* aba);
  // "Modal Aquaviário" for a waterway CT-e; its containers for an intermediate redispatch only.
  void MostraModal();
  // The sender's or the recipient's freight percentage over the cargo of a waterway CT-e, for
  // whichever of them pays.
  void FretePorPercentual();
  // The barges, containers, seals and container documents as items, in this order, for the save.
  std::vector<std::vector<std::shared_ptr<qv::core::TClasseBase>>> GeraListasAquaviario();
  // A paper note needs its series and number, an NF-e its key; each missing one is told.
  bool ValidaDocumentoContainer();
  // The seals and documents of the container of `controle` go with it.
  void ApagaDoControle(std::int64_t controle);
  void PesquisaParte(int parte, const std::string& pCodigo, bool pBotao);
  void AplicaParte(int parte, const qv::core::TClasseBase& pessoa);
  // The issuer of the previous document being typed.
  void AplicaEmissorAnterior(const qv::core::TClasseBase& pessoa);
  void LimpaParte(int parte);
  void AplicaEndereco(int parte, const qv::core::TClasseBase& endereco);
  // The sender's or recipient's municipality as the place of collection or delivery: asked when
  // the place already holds another one.
  void PropoeLocal(int parte, const qv::data::Variant& codigo, const qv::data::Variant& nome);
  void PesquisaLocal(bool coleta, const std::string& pCodigo, bool pBotao);
  void DizCfopDaViagem();
  void LimpaListas();
  void MostraAba(const std::string& nome);
  void MostraEdicaoNFe(bool editando);
  void RefazIcms();
  bool EmpresaSimples() const { return tipoImposto_ == 3; }

  // Fixed and auxiliary lists of the editors.
  qv::data::DataSet cdsTipoServico_, cdsFinalidade_, cdsTomador_, cdsModal_, cdsTipoData_, cdsTipoHora_, cdsUnidade_, cdsCst_, cdsCstOrigem_,
      cdsCstPis_, cdsCstCofins_, cdsCfop_, cdsMunicipio_, cdsDirecao_, cdsTipoNavegacao_, cdsClassTrib_;
  std::vector<std::unique_ptr<qv::core::gui::DataSetTableModel>> modelos_;
  QTabWidget* abasDados_ = nullptr;
  QTabWidget* abasPartes_ = nullptr;
  // One slot per part, as the editors: the last part (the other taker) has no box, and its slot stays null.
  QCheckBox* possui_[5] = {};
  QLineEdit* codigoParte_[5] = {};
  QLineEdit* edSerie_ = nullptr;
  // Shows or hides the editor of each document list.
  std::vector<std::function<void(bool)>> mostraEdicao_;
  qv::data::DataSet cdsModeloNF_, cdsTipoDocOutros_, cdsCfopNF_, cdsTipoDocAnterior_;
  QLineEdit* edQuantidade_ = nullptr;
  QComboBox* cbUnidade_ = nullptr;
  QLineEdit* edDespesaNome_ = nullptr;
  QLineEdit* edDespesaValor_ = nullptr;
  QLineEdit* edValorPeso_ = nullptr;
  std::function<void()> mostraPrevisao_;
  int tipoImposto_ = 0;
  bool modoEmail_ = false;
  qv::ui::RibbonGroup* barraFerramentas_ = nullptr;
  qv::ui::RibbonGroup* barraEmail_ = nullptr;
  double percredbc_ = 0;
  bool bcEditavel_ = true;
  bool reducaoVisivel_ = false;
  // The ICMS editors' rules of a built CT-e taken over, as its build set them by its CST: its
  // insertion takes them instead of setting the CST's rules on its row again.
  std::optional<EditoresIcms> icmsMontado_;

  QCheckBox* chkData_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QComboBox* cbStatus_ = nullptr;
  QComboBox* cbTipo_ = nullptr;
  QDateEdit* dtInicio_ = nullptr;
  QDateEdit* dtFim_ = nullptr;
  qv::core::forms::TBarraPagina* barraPagina_ = nullptr;
  std::unique_ptr<FiltroPesquisaCTe> filtroPagina_;
  int ambientePagina_ = 0;
  std::int64_t totalPesquisa_ = 0;
  bool totalParcial_ = false;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read
};

}  // namespace qv::cte
