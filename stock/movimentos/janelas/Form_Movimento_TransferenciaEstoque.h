#pragma once
// TForm_Movimento_TransferenciaEstoque ("Transferência de Estoque"): items of product, origin,
// destination and quantity checked against the origin's stock less what the transfer already
// takes from it, saved as transfer lines in one batch; the search page lists past transfers.

#include <memory>

#include "platform/data/DataSet.h"
#include "stock/movimentos/TransferenciaEstoque.h"
#include "stock/movimentos/janelas/JanelaMovimento.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace qv::estoque {

class TForm_Movimento_TransferenciaEstoque : public JanelaMovimento {
  Q_OBJECT
 public:
  explicit TForm_Movimento_TransferenciaEstoque(QWidget* parent = nullptr);
  ~TForm_Movimento_TransferenciaEstoque() override;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsItens;
  const TransferenciaEstoque& Transferencia() const { return transferencia_; }

  void Pesquisar();
  void Inserir();
  void IncluirItem();
  // The product of the code (or bar code) typed; false when none was chosen.
  bool EscolheProduto(const QString& codigo, bool codigoBarras);
  void SelecionaOrigem(int indice);
  void SelecionaDestino(int indice);
  void SetQuantidade(double q);
  // True when the item was included.
  bool SalvarItem();
  void CancelarItem();
  void ExcluirItem();
  void Salvar();
  void Cancelar();

 private:
  void AtualizaQuantidades();
  void MostraDestinos();
  QString NomeLocal(std::int64_t codigo) const;
  void LimpaItem();

  TransferenciaEstoque transferencia_;
  qv::data::DataSet cdsLocais_;   // every location, for the names in the item grid
  qv::data::DataSet cdsOrigem_;   // the product's locations with stock
  qv::data::DataSet cdsDestino_;  // the active locations
  std::int64_t produto_ = 0;
  std::int64_t unidade_ = 0;

  QToolButton* btnInserir_ = nullptr;
  QToolButton* btnPesquisa_ = nullptr;
  QToolButton* btnSalvar_ = nullptr;
  QToolButton* btnCancelar_ = nullptr;
  QGroupBox* filtros_ = nullptr;
  QCheckBox* cbData_ = nullptr;
  QDateEdit* inicio_ = nullptr;
  QDateEdit* fim_ = nullptr;
  QCheckBox* cbProduto_ = nullptr;
  QLineEdit* filtroProduto_ = nullptr;
  QLabel* filtroNome_ = nullptr;
  QGroupBox* grupoItem_ = nullptr;
  QLineEdit* barras_ = nullptr;
  QLineEdit* codigo_ = nullptr;
  QLineEdit* descricao_ = nullptr;
  QComboBox* origem_ = nullptr;
  QLabel* qtdOrigem_ = nullptr;
  QComboBox* destino_ = nullptr;
  QLabel* qtdDestino_ = nullptr;
  QDoubleSpinBox* quantidade_ = nullptr;
  QLabel* produtoAtual_ = nullptr;
  QWidget* botoesItem_ = nullptr;
  QWidget* botoesLista_ = nullptr;
  QTableView* gradeItens_ = nullptr;
};

}  // namespace qv::estoque
