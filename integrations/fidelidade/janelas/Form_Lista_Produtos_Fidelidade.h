#pragma once
// The two product lists of the loyalty service: the products that earn points and those that can
// be redeemed with points. The list window shows and removes them; one dialog, in two kinds, adds
// a product to a list or changes its points.

#include <QDialog>

#include <vector>

#include "integrations/fidelidade/ClienteFidelidade.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableWidget;

namespace qv::fidelidade {

// Which list a window or dialog works on.
enum class TListaFidelidade { Pontuam, Resgataveis };

class TForm_Lista_Produtos_Fidelidade : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Lista_Produtos_Fidelidade(QWidget* dono = nullptr);

 private:
  void CarregaProdutos(TListaFidelidade lista);
  void RemoveProduto(TListaFidelidade lista, long long productId);
  void Adiciona(TListaFidelidade lista);

  QStackedWidget* paginas_ = nullptr;
  QTableWidget* grdPontuam_ = nullptr;
  QTableWidget* grdResgataveis_ = nullptr;
  std::vector<cliente::TProdutos> pontuam_, resgataveis_;
};

class TForm_Produto_Fidelidade : public QDialog {
  Q_OBJECT

 protected:
  TForm_Produto_Fidelidade(QWidget* dono, TListaFidelidade lista);

 private:
  void PesquisaProduto(const QString& texto, bool porBotao);
  void SemProduto();
  void MostraPontosAtuais();
  void Confirma();

  const TListaFidelidade lista_;
  long long produto_ = 0;  // the product's key; 0: none chosen
  long long atuais_ = 0;   // the product's points in the list; 0: not listed
  QLineEdit* edtCodProduto_ = nullptr;
  QLineEdit* edtDescricao_ = nullptr;
  QLineEdit* edtValor_ = nullptr;
  QLabel* lblJaCadastrado_ = nullptr;
  QLabel* lblAtual_ = nullptr;
};

class TForm_Cadastro_Produto_Pontua_Fidelidade : public TForm_Produto_Fidelidade {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_Produto_Pontua_Fidelidade(QWidget* dono = nullptr)
      : TForm_Produto_Fidelidade(dono, TListaFidelidade::Pontuam) {}
};

class TForm_Cadastro_Produtos_Fidelidade : public TForm_Produto_Fidelidade {
  Q_OBJECT

 public:
  explicit TForm_Cadastro_Produtos_Fidelidade(QWidget* dono = nullptr)
      : TForm_Produto_Fidelidade(dono, TListaFidelidade::Resgataveis) {}
};

}  // namespace qv::fidelidade
