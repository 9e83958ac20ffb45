#pragma once
// TForm_Pesquisa_Produto_Ordem_Servico: "Consulta", the product look-up of the service order's
// product lines. Products of the network found by code, description, reference or barcode,
// narrowed by application and brand; the confirmed one is read into the object TPesquisa handed
// over (with the caller's filters), a cancel hands nothing back.

#include <QDialog>

#include <cstdint>
#include <memory>

#include "core/gui/Pesquisa.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::vendas {

class TForm_Pesquisa_Produto_Ordem_Servico : public QDialog, public qv::core::gui::IJanelaPesquisaClasse {
  Q_OBJECT
 public:
  explicit TForm_Pesquisa_Produto_Ordem_Servico(QWidget* parent = nullptr);
  ~TForm_Pesquisa_Produto_Ordem_Servico() override;

  void SetObjetoPesquisaClasse(qv::core::TClasseBase* objeto) override { ObjetoPesquisaClasse = objeto; }
  qv::core::TRespostaForm Resposta() const override { return FResposta; }
  qv::core::TClasseBase* Retorno() const override { return ObjetoRetorno; }
  void SetResposta(qv::core::TRespostaForm r) { FResposta = r; }

  // Fills cdsPesquisa by the chosen filter, application and brand; a missing value raises its
  // message and keeps the list.
  void BuscarDados();
  // The brand by its typed code (by the generic look-up when not found), or by the look-up alone.
  void PesquisaMarca(const QString& codigo, bool porBotao);
  // The current row's product read into the given object, which goes back; nothing on an empty list.
  void btnConfirmaClick();
  void btnCancelarClick();

  qv::data::DataSet cdsPesquisa;
  std::int64_t CodigoMarca() const { return codigoMarca_; }

  qv::core::TRespostaForm FResposta = qv::core::rfNenhuma;
  qv::core::TClasseBase* ObjetoPesquisaClasse = nullptr;
  qv::core::TClasseBase* ObjetoRetorno = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void cmbFiltrosPropertiesChange();
  void cbFiltraAplicacaoClick();
  void cbFiltraMarcaClick();
  void PoeMarca(const qv::core::TClasseBase* marca);

  QComboBox* cmbFiltros_ = nullptr;
  QLineEdit* edtFiltro_ = nullptr;
  QCheckBox* cbFiltraAplicacao_ = nullptr;
  QLineEdit* edtAplicacao_ = nullptr;
  QCheckBox* cbFiltraMarca_ = nullptr;
  QLineEdit* edtbtnCodExMarca_ = nullptr;
  QToolButton* btnMarca_ = nullptr;
  QLineEdit* edtDescricaoMarca_ = nullptr;
  QTableView* cxGrid_ = nullptr;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modelo_;
  std::int64_t codigoMarca_ = 0;  // the chosen brand's key (the code editor's tag); 0 for none
};

}  // namespace qv::vendas
