#pragma once
// TPainelNFeReferenciada: the "NFe Referenciada" tab of the NF-e window. The list of documents the
// note refers to, and the search panel that finds NF-e, inbound invoices (model 55) and NFC-e of a
// period, ticks them and adds them; adding inbound invoices to a return, or receipts to a return or
// a receipt-grouping note, also builds the note's items (and payments).

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/data/DataSet.h"

class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

struct TDadosNFe;

// What the panel asks of the window that edits the note: its reaction to a changed CFOP, and the
// note's items (and payments) built from the documents added.
struct TAcoesNotaReferenciada {
  std::function<void()> MudouCfop;
  std::function<void()> PreencheItensNFCe;
  std::function<void()> PreencheFormasPagamentoNFCe;
  std::function<void()> DevolveTodosProdutos;
  std::function<void(const qv::data::DataSet& selecao)> DevolveProdutosSelecionados;
};

class TPainelNFeReferenciada : public QWidget {
  Q_OBJECT

 public:
  // Over the note the window edits, with what the window does for it.
  TPainelNFeReferenciada(TDadosNFe& nota, TAcoesNotaReferenciada acoes, QWidget* parent = nullptr);
  ~TPainelNFeReferenciada() override;

  // The search result of the kind searched last (seven fields, MARCADO "S"/"N").
  qv::data::DataSet cdsDocumentosPesquisa;

  void btnIncluirReferenciadaClick();
  void btnExcluirReferenciadaClick();
  void Pesquisanfereferenciada();
  void btnAdicionarReferenciadaClick();
  void btnCancelarReferenciadaClick();
  // Space in the result grid: flips the tick of the current row and moves on.
  void MarcaLinha();
  // By the recipient's typed code (true) or through the look-up window (false).
  void PesquisaDestinatarioReferencia(bool porCodigo);
  // Closes an open panel (a pending change of the list dropped): leaving the tab, ending the edit.
  void Fecha();

  bool Aberto() const;
  // 1 NFe, 2 Nota Entrada (Mod. 55), 3 NFCe.
  int TipoDocumento() const;
  void SetTipoDocumento(int tipo);
  // 0 Somente Destinatário, 1 Outro Destinatário, 2 Consumidor Final.
  int TipoDestinatario() const;
  void SetTipoDestinatario(int tipo);
  void SetPeriodo(const QDate& inicio, const QDate& fim);
  QLineEdit* CodigoDestinatario() const { return beditDestinatario_; }
  QString TotalNotas() const;
  QString TotalSelecionado() const;
  QTableView* GradeResultado() const { return grResultado_; }
  // The reference list's text and caption of a column as the user sees them (row 0-based).
  QString TextoReferencia(int linha, const char* campo) const;
  QString TituloReferencia(const char* campo) const;
  // "NFe", "Nota Entrada" or "NFCe"; the number inside the key (characters 26 to 34, as they stand).
  static QString TextoTipoDocumento(std::int64_t tipo);
  static QString NumeroDocumento(const std::string& chave);

 private:
  // The NF-e may reference documents (finality 3 or a referencing CFOP); the message when `avisa`.
  bool PodeReferenciar(bool avisa) const;
  void MostraPainel(bool mostra);
  void DefineCampos(int tipo);
  void CalculaTotais();
  void AtualizaDestinatario();
  void DevolveProdutosSelecionados();

  TDadosNFe& j_;
  TAcoesNotaReferenciada acoes_;
  std::int64_t destinatarioEscolhido_ = 0;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloResultado_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloReferencias_;
  QGroupBox* gbDadosReferencia_ = nullptr;
  QButtonGroup* rgTipoDocumento_ = nullptr;
  QButtonGroup* rgTipoDestinatario_ = nullptr;
  QGroupBox* gbTipoDocumento_ = nullptr;
  QGroupBox* gbTipoDestinatario_ = nullptr;
  QDateEdit* dataInicio_ = nullptr;
  QDateEdit* dataFim_ = nullptr;
  QLabel* lbldestinatario_ = nullptr;
  QLineEdit* beditDestinatario_ = nullptr;
  QToolButton* botaoDestinatario_ = nullptr;
  QLineEdit* editDestinatario_ = nullptr;
  QLabel* lblTotalNotas_ = nullptr;
  QLabel* lblTotalSelecionados_ = nullptr;
  QTableView* grResultado_ = nullptr;
  QTableView* grReferencia_ = nullptr;
  QPushButton* btnIncluir_ = nullptr;
  QPushButton* btnExcluir_ = nullptr;
  QPushButton* btnAdicionar_ = nullptr;
  QPushButton* btnCancelar_ = nullptr;
};

}  // namespace qv::nfe
