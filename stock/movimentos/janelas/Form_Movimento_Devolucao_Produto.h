#pragma once
// TForm_Movimento_Devolucao_Produto ("Cadastro de devolução por produto"): the search page lists
// saved returns (marking, deletion, stock given back without NF-e or the return NF-e, receipt
// reprint); the data page finds the sales documents (fiscal ones, or the sales of a regime-4
// company), takes the quantities brought back and, optionally, credits their value to a customer.

#include "platform/data/DataSet.h"
#include "stock/movimentos/ProdutoDevolucao.h"
#include "stock/movimentos/janelas/JanelaMovimento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QStackedWidget;

namespace qv::estoque {

class TForm_Movimento_Devolucao_Produto : public JanelaMovimento {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Devolucao_Produto(QWidget* parent = nullptr);
  ~TForm_Movimento_Devolucao_Produto() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsItens;
  bool vTipoDevolucaoEmpresa = false;  // regime 4
  // Prints the receipt with items to this PDF file instead of the printer.
  std::string arquivoPdfRecibo;

  void PesquisaDevolucao();
  void BT_INSERIRClick();
  // 1 NF-e, 3 NFC-e, 4 order; 1 date, 2 number, 3 locator.
  void SetTipoDocumento(int tipo);
  void SetTipoFiltro(int filtro, const QString& valor = {});
  void PesquisaDocumento();
  // "Qt. Devolução" of an item row (0-based); false when refused.
  bool SetQuantidadeDevolucao(int linha, double quantidade);
  void GerarCredito(bool gerar);
  void SetClienteCredito(const QString& codigoExterno);
  void btnSalvarClick();
  void Cancelar();
  // Space on the list.
  void AlternaMarca();
  void MarcarTodos();
  void DesmarcarTodos();
  void BT_EXCLUIRClick();
  void GerarDevolucao();
  void ReimpressaoRecibo();
  QString TotalSelecionado() const;
  QString TotalLista() const;
  const SelecaoDevolucao& Selecao() const { return selecao_; }

 private:
  void AtualizaTotais();
  void AtualizaRodapeItens();
  std::int64_t ClienteDoCodigo(const QString& codigo, QString* nome, bool avisa = true) const;

  SelecaoDevolucao selecao_;
  std::int64_t destinatario_ = 0;
  std::int64_t clienteCredito_ = 0;
  QString nomeClienteCredito_;

  QToolButton* btnOpcoes_ = nullptr;
  QAction* acaoGerar_ = nullptr;
  QGroupBox* filtros_ = nullptr;
  QCheckBox* cbData_ = nullptr;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
  QComboBox* gerouNFe_ = nullptr;
  std::vector<std::pair<QCheckBox*, QLineEdit*>> filtrosProduto_;
  QTableView* gradePesquisa_ = nullptr;
  QLabel* lblSelecionado_ = nullptr;
  QLabel* lblTotal_ = nullptr;
  QLabel* rotuloTipo_ = nullptr;
  QComboBox* tipoDocumento_ = nullptr;
  QComboBox* tipoFiltro_ = nullptr;
  QStackedWidget* paginasFiltro_ = nullptr;
  QDateEdit* docInicio_ = nullptr;
  QDateEdit* docFim_ = nullptr;
  QLineEdit* destino_ = nullptr;
  QLabel* nomeDestino_ = nullptr;
  QLineEdit* numeroDoc_ = nullptr;
  QLineEdit* localizador_ = nullptr;
  QLabel* rodapeItens_ = nullptr;
  QCheckBox* gerarCredito_ = nullptr;
  QWidget* camposCredito_ = nullptr;
  QLineEdit* cliente_ = nullptr;
  QLabel* nomeCliente_ = nullptr;
  QComboBox* contas_ = nullptr;
  QComboBox* centros_ = nullptr;
  QComboBox* planos_ = nullptr;
};

}  // namespace qv::estoque
