#pragma once
// The count item panel shared by the count and pre-count windows: "&Adicionar", "A&lterar" and "&Excluir"
// over the lines, and the product panel that looks a product up by barcode or reference (a scanner types
// like a keyboard and Enter looks it up) or by code and saves its line; with "Salvar Quantidade Única" every
// scan counts one unit on the product's line at once.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <QGroupBox>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QHBoxLayout;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace qv::data {
class DataSet;
class Variant;
}

namespace qv::estoque {

// Code editors take digits only (a scanner's Enter still reaches them).
void SoDigitos(QLineEdit* e);
// A button of a stock window's line operations, named for the tests.
QToolButton* Botao(const char* nome, const char* texto);

// The header "Dados Contagem" of a count or pre-count over its data row: "Descrição" (upper case), the
// date, the responsible employee looked up by code (Enter) and the stock location among `locais` (CODIGO,
// DESCRICAO, PRINCIPAL).
class TCabecalhoContagem : public QGroupBox {
 public:
  TCabecalhoContagem(qv::data::DataSet& dados, qv::data::DataSet& locais, const char* nomeDescricao,
                     const char* nomeData, const char* nomeLocal, QWidget* parent = nullptr);
  // The editors from the data row.
  void Le();
  // DESCRICAO, DATACONTAGEM, CODLOCALESTOQUE and USUARIO of the data row from the editors, posted.
  void Grava();
  // A new document's header: dated today, open ("A"), in the principal location; the description focused.
  void Novo();
  // The location marked principal, when one is listed.
  void PropoePrincipal();
  std::int64_t Local() const;
  // CODRESPONSAVEL, CODEXRESPONSAVEL and NOMERESPONSAVEL of the data row from the employee of that code; an
  // empty code, a code that names no employee, F2 or a double click (`porBotao`) open the employees'
  // look-up. Nobody picked: an empty code clears them, an unknown one warns "Responsável não encontrado".
  void PesquisaResponsavel(const QString& codigo, bool porBotao = false);

 protected:
  bool eventFilter(QObject* alvo, QEvent* e) override;

 public:
  QComboBox* Locais() const { return lcbLocalEstoque_; }
  QLineEdit* Descricao() const { return edtDescricao_; }

 private:
  qv::data::DataSet& dados_;
  qv::data::DataSet& locais_;
  QLineEdit* edtDescricao_ = nullptr;
  QDateEdit* dedtData_ = nullptr;
  QLineEdit* edtCodResponsavel_ = nullptr;
  QLineEdit* edtNomeResponsavel_ = nullptr;
  QComboBox* lcbLocalEstoque_ = nullptr;
};

// The lines of the document `codigo` (class `classeItem` linked by `ligacao`) into the lines being edited and
// the lines as loaded.
void CarregaLinhas(const char* classeItem, const char* ligacao, const qv::data::Variant& codigo,
                   qv::data::DataSet& itens, qv::data::DataSet& itensOld);

class TPainelItensContagem : public QWidget {
 public:
  // The window's product look-up (value, answer, kind 0 barcode / 1 reference / 2 code).
  using Pesquisa = std::function<void(std::string_view, qv::data::DataSet&, int)>;
  // The window's item limit check (it removes the line beyond the limit and warns); empty: none.
  using Limite = std::function<bool()>;
  TPainelItensContagem(qv::data::DataSet& itens, Pesquisa pesquisa, Limite limite, std::vector<std::string> colunas,
                       QWidget* parent = nullptr);

  void AdicionarItem();
  void SalvarItem();
  void PesquisaProduto(const QString& valor, int tipo);
  // A line is being entered or altered.
  bool EmEdicao() const;
  void Esconde();
  // The row of "&Adicionar", "A&lterar" and "&Excluir", where a window adds its own buttons.
  QHBoxLayout* Operacoes() const { return operacoes_; }
  // Off until the counter chooses it: typing a code then saves no line before the quantity is typed.
  bool SalvarQuantidadeUnica = false;

 private:
  qv::data::DataSet& itens_;
  Pesquisa pesquisa_;
  Limite limite_;
  bool incluindoItem_ = false;
  std::int64_t produto_ = 0, unidade_ = 0;
  QHBoxLayout* operacoes_ = nullptr;
  QWidget* painelProduto_ = nullptr;
  QRadioButton* rgCodBarras_ = nullptr;
  QLineEdit* edtCodBarras_ = nullptr;
  QLineEdit* edtCodExProduto_ = nullptr;
  QLineEdit* edtNomeProduto_ = nullptr;
  QDoubleSpinBox* edtQuantidade_ = nullptr;
  QCheckBox* chkQuantidadeUnica_ = nullptr;
  QTableView* grItens_ = nullptr;
};

}  // namespace qv::estoque
