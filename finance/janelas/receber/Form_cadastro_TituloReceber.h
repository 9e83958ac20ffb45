#pragma once
// TForm_cadastro_TituloReceber: "Cadastro de Contas à Receber". The list of the company's
// receivable titles with their status colours and totals; Space marks up to 200 titles of one
// status. Marked open titles of one customer are received (cash, and for a single title also
// customer credit, in part or with change), grouped into one new title; a focused open title is
// written off, a received one reversed; titles are entered and edited in the data tab.

#include <optional>
#include <functional>
#include <map>
#include <vector>

#include <QDate>
#include <QPointer>
#include <QStringList>

#include "core/forms/Form_heranca_cadastro_Ribbon.h"
#include "finance/receber/CobrancaTitulos.h"
#include "finance/receber/RecebimentoTitulos.h"
#include "reports/Consulta.h"

class QCheckBox;
class QFormLayout;
class QSpinBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QToolButton;

namespace qv::finance {
class TBarraPaginaTitulos;
class TFiltroPeriodoTitulos;
class TForm_ParcelamentoTituloReceber;
}

namespace qv::finance {

class TForm_cadastro_TituloReceber : public qv::core::forms::TForm_heranca_cadastro_Ribbon {
  Q_OBJECT
 public:
  explicit TForm_cadastro_TituloReceber(QWidget* parent = nullptr);
  ~TForm_cadastro_TituloReceber() override;

  // Reads the first page of the search, with the whole search's count and total.
  bool Pesquisar() override;
  // Reads the search's next page onto the list.
  void MaisTitulos();
  // "Exibindo 500 de 75.000 títulos".
  QString TextoPagina() const;
  void Gravar() override;
  void CancelaEdicao() override;
  bool AntesDeEditar() override;
  // The read-only lists of the title edited: how a received title was paid, the titles converted
  // into it and those renegotiated into it; each shown only when it has rows.
  bool DepoisDeDeEditar() override;
  bool ValidaStatus() override;
  // The customer of the title by the code typed (Enter) or through the person search (the button,
  // or a code nobody has); a blocked customer is set only when the user goes on.
  void PesquisaCliente(bool porBotao);
  // The customer chosen in the editor: a customer with past-due titles is pointed out.
  void ClienteEscolhido();
  const qv::data::DataSet& FormasPagamento() const { return cdsFormasPagamento_; }
  const qv::data::DataSet& TitulosConvertidos() const { return cdsConvertidos_; }
  const qv::data::DataSet& TitulosRenegociados() const { return cdsRenegociados_; }
  // The captions of the lists shown.
  QStringList ListasVisiveis() const;
  void Incluir() override;
  void Inserindo() override;

  // ---- filters ----
  // `status` "" searches every situation.
  void SetSituacao(const std::string& status);
  void SetFiltroNumero(const QString& numero);
  void SetFiltroDocumento(const QString& documento);
  void SetDadosJurosMulta(const receber::DadosJurosMulta& d) { juros_ = d; }
  // The period filter: `campo` "VENCIMENTO", "DATATITULO" or "RECEBIMENTO" from `inicio` to `fim`;
  // an empty `campo` turns it off.
  void SetPeriodo(const std::string& campo, const QDate& inicio, const QDate& fim);
  // The customer filter by external code (0 turns it off); false when no customer has that code.
  bool SetFiltroCliente(std::int64_t codigoExterno);
  // "Todos", "Sim" (titles with bank slips) or "Não".
  void SetFiltroBoleto(const QString& situacao);
  // The captions of the filters the last search used.
  QStringList FiltrosAtivos() const;

  // ---- marking, actions and footer ----
  // Marks or unmarks the focused title; false, with the refusal shown, when it may not be marked.
  bool MarcaAtual();
  void MarcarTodos();
  void DesmarcarTodos();
  void btnImportaExcelClick();  // "Importar Excel": the workbook import window
  void AtualizaBotoes();
  // The list's own groups (titles, charging, generation, totals, filters) show with the list only: on
  // the data and receipt pages they would push "Salvar" and "Cancelar" past a 1024-pixel screen.
  void cxPageControl1Change() override;
  std::vector<std::int64_t> Marcados() const;
  int QtdeSelecionados() const { return static_cast<int>(selecionados_.size()); }
  // The marked titles, of every page read.
  int ContaMarcados() const { return QtdeSelecionados(); }
  void HabilitaEstorno();
  // The focused title's value (with interest and fine when the company shows them) under the list.
  void ExibeValorTitulo();
  QString TotalAReceber() const;
  QString TotalSelecionado() const;
  QString ItensSelecionados() const;
  QString RodapeTitulo() const;
  bool Habilitado(const char* botao) const;
  bool Posiciona(std::int64_t codigo);

  // ---- receipt ----
  void btnReceberClick();
  bool Recebendo() const { return recebendo_; }
  void SetFormas(const receber::FormasRecebimento& f);
  void SetConta(std::int64_t conta);
  receber::TotaisRecebimento Totais();
  // Card and cheque lines of a single title's receipt. A card by its administrator's code: false,
  // with "Administradora não localizada!", when no active administrator has it; the administrator's
  // terms set the good-for date and whether it may be split. A cheque is checked (PreparaCheque)
  // and raises with the refusal. Either is refused with "Valor total já recebido." once cheques,
  // cards, Pix and credit cover the titles.
  bool IncluiCartao(std::int64_t codigoAdministradora, int parcelas, qv::data::Currency valor);
  void IncluiCheque(receber::LinhaCheque cheque);
  // "Alterar" of the card or cheque line `linha`: the changed line takes its place after the checks of a new
  // one (its own value is not yet received, so "Valor total já recebido." does not apply); false, the line
  // kept, when refused.
  bool AlteraCartao(int linha, std::int64_t codigoAdministradora, int parcelas, qv::data::Currency valor);
  void AlteraCheque(int linha, receber::LinhaCheque cheque);
  // "Alterar" of the Pix line: a plain line's value is edited in place (focused, selected); a line paid
  // through the provider cannot change, since its payment is made: it is refunded by cancelling the receipt.
  void AlteraPix();
  // Removes the card or cheque line `linha` after the confirmation.
  void ExcluiCartao(int linha);
  void ExcluiCheque(int linha);
  QTableWidget* GradeCartoes() const { return gradeCartoes_; }
  QTableWidget* GradeCheques() const { return gradeCheques_; }
  // "Receber Com Tovanel": the Pix of a single title paid on the spot through the company's
  // provider account (the typed Pix value, else what is left to pay); false when nothing was paid.
  bool ReceberComTovanel();
  const std::string& PixTovanel() const { return pixTovanel_; }
  // False when nothing was written (refused, declined).
  bool GravaRecebimento();
  // The credit typed, against the customer's usable credit and what is left to pay; refused with its message.
  bool ValidaCredito();
  void CancelaRecebimento();

  // ---- grouping, write-off, reversal ----
  void btnAgruparClick();
  void BaixarClick();
  void btnEstornarClick();
  // Called with the instalment window before it is shown (tests answer it there).
  void SetAoParcelar(std::function<void(TForm_ParcelamentoTituloReceber&)> f) { aoParcelar_ = std::move(f); }

  // ---- charging, printing and launchers ----
  // Bank slips of the marked titles: `modo` 0 generates, 1 generates and prints.
  void GerarBoletos(int modo);
  bool HaMarcados() const;
  // Tovanel charges of the marked titles: `modo` 0 creates, 1 and prints, 2 and e-mails, 3 and
  // saves one PDF per customer.
  void GerarCobrancaPix(int modo);
  void GerarCarne();         // "Gerar Carnê"
  void reciboExecute();      // "Emitir Recibo": A4 or thermal, by the company's setting
  void GerarNFSe();          // "Gerar NFS-e" of the focused title
  void btnVisualizaPedidoClick();  // "Visualizar Pedido"
  void RenegociaTitulos();   // "Renegociar Títulos"
  void AbreMensalidade();    // "Gerar Mensalidade"
  void AbreAnuidade();       // "Gerar Anuidade"

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;
  // A receipt being typed is unsaved work too.
  bool EdicaoPendente() const override { return recebendo_ || TForm_heranca_cadastro_Ribbon::EdicaoPendente(); }

 private:
  bool EmEdicaoDados() const;
  // The fixed-day box shows for two or more instalments of a new title; its day, while it is ticked.
  void ExibeParcelaDiaFixo();
  void ExibeDiaFixo();
  // The code editor is not bound: a blocked customer refused leaves the record's code in it.
  void MostraCodigoCliente();
  void MontaRecebimento();
  void MontaCobranca(QWidget* faixa);
  // The marked rows in list order.
  std::vector<cobranca::TituloMarcado> TitulosMarcados();
  std::vector<std::int64_t> ClientesMarcados() const;
  void EmiteRecibo(const std::vector<cobranca::TituloMarcado>& titulos);
  void ImprimeReciboTermica(const std::vector<cobranca::TituloMarcado>& titulos);
  void RelataFalhasPix(cobranca::ICobrancaTitulos& c, const std::vector<cobranca::TTovanelError>& falhas);
  // The folder the charges' PDFs were saved in, one per customer; empty when none was chosen.
  std::string SalvaPdfCobrancasPorCliente(cobranca::ICobrancaTitulos& c);
  void AtualizaTotaisPesquisa();
  // Appends the rows of a page read to the list; answers the key of the first.
  std::int64_t AcrescentaLinhas(qv::data::DataSet& linhas);
  // The first page (with the figures), or the page after the last row read when `seguinte`.
  void ConsultaPagina(qv::data::DataSet& linhas, bool seguinte);
  void AtualizaTotaisRecebimento();
  bool DoisClientes() const;

  receber::DadosJurosMulta juros_;
  std::string situacao_ = "A";
  QString numero_, documento_;
  // The filters of the search as last run (read a page at a time) and its figures.
  struct Filtros {
    std::string situacao, numero, documento;
    std::string campoPeriodo;  // empty: no period
    QDate inicio, fim;
    QString legendaPeriodo;
    std::int64_t cliente = 0;  // external code; 0: any
    QString nomeCliente;
    int boleto = 0;  // 0 any, 1 with slips, 2 without
  };
  Filtros FiltrosDaTela() const;
  static void FiltraConsulta(qv::reports::TConsulta& q, const Filtros& f);
  // The whole search's figures and its first page, in one request.
  void LePrimeiraPagina(const Filtros& f, qv::data::DataSet& totais, qv::data::DataSet& linhas) const;
  Filtros pesquisados_;
  qv::reports::TConsulta::TotaisTitulosReceber totaisPesquisa_;
  qv::core::PosicaoPagina posicaoPagina_;  // after the last row read, by due date then code
  TBarraPaginaTitulos* barraPagina_ = nullptr;
  std::map<std::int64_t, std::int64_t> selecionados_;  // title -> customer
  // The marked titles' total, kept as they are marked: the footer follows every Space without a
  // walk over the rows read (each step of which the grid and the buttons would follow).
  qv::data::Currency totalSelecionado_;
  std::string statusSelecao_;
  bool recebendo_ = false;
  receber::Recebimento recebimento_;
  qv::data::DataSet cdsContas_;
  qv::data::DataSet cdsCentros_;
  qv::data::DataSet cdsPlanos_;
  qv::data::DataSet cdsFormasPagamento_;
  qv::data::DataSet cdsConvertidos_;
  qv::data::DataSet cdsRenegociados_;
  QTabWidget* listasTitulo_ = nullptr;
  QLineEdit* edtCodExCliente_ = nullptr;
  // The instalment options of a new title: the value typed as each instalment's, and a fixed due day.
  QFormLayout* formTitulo_ = nullptr;
  QCheckBox* chkValorParcela_ = nullptr;
  QCheckBox* cbParcelaDiaFixo_ = nullptr;
  QSpinBox* sedtDiaFixo_ = nullptr;
  // How a received title was paid, shown read-only for a received title only.
  std::vector<QWidget*> camposRecebido_;

  QComboBox* cbSituacao_ = nullptr;
  TFiltroPeriodoTitulos* periodo_ = nullptr;
  QCheckBox* chkCliente_ = nullptr;
  // "Filtra por Situação", "Filtra Número Título", "Filtra Documento": each filter's box is read only
  // while its check is off.
  QCheckBox* chkSituacao_ = nullptr;
  QCheckBox* chkNumero_ = nullptr;
  QCheckBox* chkDocumento_ = nullptr;
  QLineEdit* edCliente_ = nullptr;
  QLabel* lblNomeCliente_ = nullptr;
  QComboBox* cbBoleto_ = nullptr;
  QLabel* lblFiltros_ = nullptr;
  QLineEdit* edNumero_ = nullptr;
  QLineEdit* edDocumento_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QLabel* lblItens_ = nullptr;
  QLabel* lblRodape_ = nullptr;
  QWidget* grupoTitulos_ = nullptr;
  QToolButton* btReceber_ = nullptr;
  QToolButton* btAgrupar_ = nullptr;
  QToolButton* btEstornar_ = nullptr;
  QToolButton* btRecibo_ = nullptr;
  // The inherited delete and edit buttons, found once: marking updates them at every key press.
  QPointer<QToolButton> btExcluir_;
  QPointer<QToolButton> btEditar_;

  QWidget* paginaRecebimento_ = nullptr;
  QTableWidget* gradeRecebimento_ = nullptr;
  QComboBox* cbConta_ = nullptr;
  QLineEdit* edDinheiro_ = nullptr;
  QLineEdit* edCredito_ = nullptr;
  QLineEdit* edPix_ = nullptr;
  QPushButton* btTovanel_ = nullptr;
  std::string pixTovanel_;  // the JSON of the integrated Pix payment taken, until saved or refunded
  void EstornaOperacoesPix();
  QLabel* lblCreditoDisponivel_ = nullptr;
  QLabel* lblTotaisRecebimento_ = nullptr;
  QWidget* grupoCartoesCheques_ = nullptr;
  QTableWidget* gradeCartoes_ = nullptr;
  QTableWidget* gradeCheques_ = nullptr;
  void MostraCartoesCheques();
  bool OutrasFormasCompletas();
  // The line dialogs; with a line's index they open filled with it and "Salvar" changes it.
  void DialogoCartao(int linha = -1);
  void DialogoCheque(int indice = -1);
  std::optional<receber::LinhaCartao> CartaoDe(std::int64_t codigoAdministradora, int parcelas,
                                               qv::data::Currency valor);
  qv::data::Currency creditoDisponivel_;
  std::function<void(TForm_ParcelamentoTituloReceber&)> aoParcelar_;
  TForm_ParcelamentoTituloReceber* ultimoParcelamento_ = nullptr;
};

}  // namespace qv::finance
