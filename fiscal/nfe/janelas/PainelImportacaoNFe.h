#pragma once
// TPainelImportacaoNFe: the item's "Informações de Importação". The import declarations (DI) of
// the current item and, under the declaration chosen, its additions, each edited in a panel of its
// own. Rows stay in the window's datasets, tied to the item by CONTROLENFEITEM and to their
// declaration by CONTROLE, and are written with the note.

#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/data/DataSet.h"

class QPushButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

class TForm_Cadastro_NFe;

class TPainelImportacaoNFe : public QWidget {
  Q_OBJECT

 public:
  explicit TPainelImportacaoNFe(TForm_Cadastro_NFe& janela, QWidget* parent = nullptr);
  ~TPainelImportacaoNFe() override;

  // The two code lists (codigo, descricao).
  qv::data::DataSet cdsTipoTransporte;
  qv::data::DataSet cdsTipoIntermedio;

  void btnIncluirImportacaoClick();
  void btnAlterarImportacaoClick();
  void btnExcluirImportacaoClick();
  // False (the empty required fields marked) when the panel stays open.
  bool btnSalvarImportacaoClick();
  void btnCancelarImportacaoClick();
  void btnIncluirAdicaoClick();
  void btnAlterarAdicaoClick();
  void btnExcluirAdicaoClick();
  bool btnSalvarAdicaoClick();
  void btnCancelarAdicaoClick();

  bool DeclaracaoAberta() const { return declaracaoAberta_; }
  bool AdicaoAberta() const { return adicaoAberta_; }
  // Cancels what is open: leaving the item tab, ending the note's edit.
  void Fecha();
  // Shows the declarations of the window's current item (and the additions of the chosen one); an
  // open panel of another item is cancelled first.
  void MostraItem();
  // The rows the grids show now, as "field=value" lists joined by "|" (tests read the view).
  QString LinhasDeclaracoes() const;
  QString LinhasAdicoes() const;

 private:
  std::int64_t ItemAtual() const;
  // The cursor of the declarations on a row of the current item.
  bool DeclaracaoDoItem() const;
  bool AdicaoDaDeclaracao() const;
  void Filtra();
  void MostraBotoes();
  // The additions of the open declaration as they were when it was opened, for "Ca&ncelar".
  void GuardaAdicoes();
  void ApagaAdicoes(std::int64_t item, std::int64_t controle);

  TForm_Cadastro_NFe& j_;
  bool declaracaoAberta_ = false;
  bool adicaoAberta_ = false;
  bool filtrando_ = false;
  std::int64_t itemAberto_ = 0;
  std::int64_t controleAberto_ = 0;
  std::vector<std::vector<qv::data::Variant>> adicoesGuardadas_;
  std::vector<std::pair<QWidget*, bool>> escondidos_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloDeclaracoes_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloAdicoes_;
  QTableView* grDeclaracoes_ = nullptr;
  QTableView* grAdicoes_ = nullptr;
  QWidget* pnDeclaracao_ = nullptr;
  QWidget* pnAdicao_ = nullptr;
  QWidget* botoesDeclaracao_ = nullptr;
  QPushButton* btnIncluirImportacao_ = nullptr;
  QPushButton* btnAlterarImportacao_ = nullptr;
  QPushButton* btnExcluirImportacao_ = nullptr;
  QPushButton* btnSalvarImportacao_ = nullptr;
  QPushButton* btnCancelarImportacao_ = nullptr;
  QPushButton* btnIncluirAdicao_ = nullptr;
  QPushButton* btnAlterarAdicao_ = nullptr;
  QPushButton* btnExcluirAdicao_ = nullptr;
  QPushButton* btnSalvarAdicao_ = nullptr;
  QPushButton* btnCancelarAdicao_ = nullptr;
};

}  // namespace qv::nfe
