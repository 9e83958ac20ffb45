#pragma once
// TForm_Movimento_Pedido_Compra ("Pedido de Compra"): the search page lists the company's purchase
// orders (number, or status, emission period, supplier and cost centre); the data page enters or
// changes one order with its items. The options finish and reopen the selected order, print it
// and mail its PDF to the supplier.

#include <QDate>

#include <functional>
#include <memory>
#include <string>

#include "platform/data/DataSet.h"
#include "stock/movimentos/janelas/JanelaMovimento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;

namespace qv::compras {

struct TDadosFornecedorPedido {
  std::string Cnpj, Cpf, IE, Fone, CEP, Logradouro, NumeroLogradouro, Complemento, Bairro, CodigoMunicipio, Municipio,
      UF, CodigoPais, Pais;
};

class TForm_Movimento_Pedido_Compra : public qv::estoque::JanelaMovimento {
  Q_OBJECT
 public:
  explicit TForm_Movimento_Pedido_Compra(QWidget* parent = nullptr);
  ~TForm_Movimento_Pedido_Compra() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsItens;
  qv::data::DataSet cdsEmpresas;
  qv::data::DataSet cdsCentroCusto;
  qv::data::DataSet cdsPrazo;
  bool Incluindo = false;
  bool Alterando = false;
  bool AlterandoItem = false;
  TDadosFornecedorPedido vDadosFornecedor;
  // Where "Deseja salvar em PDF?" saves (empty answer: nothing); the mailed PDF's folder.
  std::function<QString(const QString& proposto)> EscolheArquivoPdf;
  std::string PastaEmail;

  void PesquisaPedidoCompra();
  void BT_INSERIRClick();
  void BT_EDITARClick();
  void BT_EXCLUIRClick();
  void btnSalvarClick();
  void Cancelar();
  void Finalizar();
  void Reabrir();
  void Imprimir();
  void EnviarEmail();
  // The filters of the search panel.
  void FiltraNumero(bool ligado, const QString& numero = {});
  void FiltraStatus(int indice);  // 0 Todos, 1 Aberto, 2 Finalizado
  void FiltraData(bool ligado, const QDate& inicio = {}, const QDate& fim = {});
  // The people by their code (Enter in their fields); false when nobody has it.
  bool InformaFornecedor(const QString& codigo);
  bool InformaResponsavel(const QString& codigo);
  // The item panel.
  void IncluirItem();
  void AlterarItem();
  bool InformaProduto(const QString& codigo);
  void SetValorItem(double valor, double quantidade);
  bool SalvarItem();
  void CancelarItem();
  void ExcluirItem();
  double TotalPedido() const;
  QString DicaFornecedor() const;
  bool SalvarHabilitado() const;

 private:
  // The order open for a change holds the register's edit lock until it is saved or cancelled.
  void LiberaBloqueio();
  std::unique_ptr<qv::core::TClasseBase> emEdicao_;
  void LimpaCabecalho();
  void PreencheDadosFornecedor(const qv::core::TClasseBase& p);
  void RecalculaItem();
  void AtualizaTotal();
  std::int64_t CodigoSelecionado() const;
  void SelecionaCodigo(std::int64_t codigo);
  // Runs the order's change under the wait screen, then searches the list again with the order
  // selected, also when the change is refused.
  void PesquisaDepois(std::int64_t codigo, const char* espera, const std::function<void()>& acao);

  std::int64_t codigo_ = 0;
  std::int64_t numero_ = 0;
  std::int64_t fornecedor_ = 0;
  std::int64_t responsavel_ = 0;
  std::int64_t produto_ = 0;
  std::int64_t fornecedorFiltro_ = 0;
  qv::data::DataSet itensOld_;

  QToolButton *btnInserir_ = nullptr, *btnAlterar_ = nullptr, *btnExcluir_ = nullptr, *btnPesquisar_ = nullptr,
              *btnOpcoes_ = nullptr, *btnSalvar_ = nullptr, *btnCancelar_ = nullptr;
  QGroupBox* filtros_ = nullptr;
  QCheckBox *cbNumero_ = nullptr, *cbFornecedor_ = nullptr, *cbCentro_ = nullptr;
  Periodo periodo_;
  QLineEdit *numeroFiltro_ = nullptr, *fornecedorFiltroCodigo_ = nullptr;
  QLabel* fornecedorFiltroNome_ = nullptr;
  QComboBox *status_ = nullptr, *centroFiltro_ = nullptr;
  QTableView* gradePesquisa_ = nullptr;
  QTabWidget* paginas_ = nullptr;
  QLineEdit *numero_ed_ = nullptr, *responsavelCodigo_ = nullptr, *responsavelNome_ = nullptr,
            *fornecedorCodigo_ = nullptr, *fornecedorNome_ = nullptr, *total_ = nullptr, *formaPagamento_ = nullptr;
  QLabel* imagemFornecedor_ = nullptr;
  QDateEdit *emissao_ = nullptr, *entrega_ = nullptr, *vencimento_ = nullptr, *consumoInicio_ = nullptr,
            *consumoFim_ = nullptr;
  QPlainTextEdit* observacao_ = nullptr;
  QComboBox *prazo_ = nullptr, *empresa_ = nullptr, *centro_ = nullptr;
  QWidget* cabecalho_ = nullptr;
  QGroupBox* painelItem_ = nullptr;
  QWidget *botoesItem_ = nullptr, *botoesLista_ = nullptr;
  QTableView* gradeItens_ = nullptr;
  QLabel* rodapeItens_ = nullptr;
  QLineEdit *produtoCodigo_ = nullptr, *produtoNome_ = nullptr, *totalItem_ = nullptr;
  QDoubleSpinBox *valor_ = nullptr, *quantidade_ = nullptr;
};

}  // namespace qv::compras
