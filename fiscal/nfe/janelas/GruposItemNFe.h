#pragma once
// The item's detail groups of the NF-e window: "Rastreabilidade" (the item's lots), "Veiculos
// Novos" (the vehicle an item sells) and "Informações de Exportação". Each tab lists the rows of
// the item being edited and opens an entry group while a row is added or changed; the rows of
// every item stay in the note's datasets, tied to their item by its number. Lots and vehicles
// added while the item is being written carry the in-memory mark `novo`, so that dropping the
// item's edit drops them too.

#include <QGroupBox>
#include <QTabWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/gui/EditoresDados.h"
#include "platform/data/DataSet.h"

class QButtonGroup;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::nfe {

struct TDadosNFe;

// The message of the new-vehicle checks, one line per field left out or invalid, in their order;
// empty when the row may be saved.
std::string ConfereVeiculoNovo(const qv::data::DataSet& veiculo);
// The coded lists of the new-vehicle combos (codigo, descricao), by the field they fill.
const std::vector<std::pair<const char*, std::vector<std::pair<int, const char*>>>>& ListasVeiculoNovo();

// A radio group bound to an integer field: it shows the stored value and writes the one clicked.
class DbGrupoOpcoes : public QGroupBox, public qv::core::gui::DbControl {
 public:
  DbGrupoOpcoes(const QString& titulo, const std::vector<std::pair<int, QString>>& opcoes, int linhas,
                std::function<void()> clicou = {});
  QWidget* Widget() override { return this; }
  QButtonGroup* Grupo() const { return grupo_; }

 protected:
  void Mostra(const qv::data::Field* campo) override;

 private:
  QButtonGroup* grupo_ = nullptr;
};

class TGruposItemNFe : public QTabWidget, private qv::data::DataSetObserver {
  Q_OBJECT

 public:
  // `itens` are the item grid and buttons hidden while an entry group is open.
  TGruposItemNFe(TDadosNFe& dados, std::vector<QWidget*> itens, QWidget* parent = nullptr);
  ~TGruposItemNFe() override;

  // The in-memory mark added to the lot and vehicle datasets (run once they exist).
  static void CriaMarcaNovo(TDadosNFe& dados);
  // The three lists show the rows of the current item only; Libera shows every row again.
  void FiltraItem();
  void Libera();
  // While the lot entry group is open the item panel keeps its tab.
  bool EntradaAberta() const;
  // The item's edit given up: its rows marked new are deleted; the item saved: the marks cleared.
  void DescartaNovos();
  void ConfirmaNovos();

  // The lots of the item.
  void btnIncluirRastreabilidadeClick();
  void btnAlterarRastreabilidadeClick();
  void btnExcluirRastreabilidadeClick();
  bool btnSalvarRastreabilidadeClick();
  void btnCancelarRastreabilidadeClick();
  // The lot picked among the product's lots in stock at the item's location.
  void PesquisaProdutoLote(const qv::core::Variant& pLote, bool pBotao);
  // The supplier of a lot made by others, by its external code or (pBotao) through the search.
  void PesquisaFornecedor(const std::string& pCodigo, bool pBotao);
  void rgIndustrializacaoPropertiesChange();
  // The new vehicle of the item.
  void btnIncluirVeiculosNovosClick();
  void btnAlterarVeiculosNovosClick();
  void btnExcluirVeiculosNovosClick();
  bool btnSalvarVeiculosNovosClick();
  void btnCancelarVeiculosNovosClick();
  // The export rows of the item.
  void btnIncluirExportacaoClick();
  void btnAlterarExportacaoClick();
  void btnExcluirExportacaoClick();
  bool btnSalvarExportacaoClick();
  void btnCancelarExportacaoClick();

 protected:
  void showEvent(QShowEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  struct Grupo;
  // The lists follow the item the cursor is on while they are shown.
  void Scrolled(qv::data::DataSet&) override;
  void DataSetChanged(qv::data::DataSet&) override;
  void StateChanged(qv::data::DataSet&) override;
  QGridLayout* PreparaGrupo(Grupo& g, qv::data::DataSet& cds, const char* campoItem, const char* nomePainel);
  QWidget* MontaGrupo(Grupo& g, const char* sufixo, std::vector<std::string> colunas,
                      const std::array<std::function<void()>, 5>& acoes);
  QWidget* MontaRastreabilidade();
  QWidget* MontaVeiculosNovos();
  QWidget* MontaExportacao();
  void Abre(Grupo& g, bool aberto);
  std::int64_t ItemAtual() const;
  int LinhasDoItem(const qv::data::DataSet& cds, const char* campo) const;
  bool Valida(QWidget* painel, qv::data::DataSet& cds);

  TDadosNFe& d_;
  std::vector<QWidget*> itens_;
  std::vector<std::unique_ptr<qv::data::DataSet>> listas_;
  std::unique_ptr<Grupo> lotes_, veiculo_, exportacao_;
  QLineEdit* edtCodFornecedor_ = nullptr;
  int abaAnterior_ = 0;
  // The lot and export tabs: their indexes follow tabs the window puts before them.
  QWidget* abasGrupos_[2] = {nullptr, nullptr};
  int AbaLotes() const { return indexOf(abasGrupos_[0]); }
  int AbaExportacao() const { return indexOf(abasGrupos_[1]); }
};

}  // namespace qv::nfe
