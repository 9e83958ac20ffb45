#pragma once
// "Cadastro Romaneio": load lists made at once from orders of one route picked in the pick dialog,
// searched, edited (description and driver), with orders taken off, marked delivered, deleted and
// printed (the load list, and the delivery check list per order). Making a list and taking orders
// off write at once, in one batch; an error leaves nothing written.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fleet/records/Romaneio.h"
#include "platform/data/DataSet.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QStackedWidget;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}  // namespace qv::core::gui

namespace qv::ui {
class RibbonGroup;
}

namespace qv::reports {
class TConsulta;
}

namespace qv::frota {

class TForm_Cadastro_Romaneio : public QWidget {
  Q_OBJECT
 public:
  explicit TForm_Cadastro_Romaneio(QWidget* parent = nullptr);
  ~TForm_Cadastro_Romaneio() override;

  void Pesquisar();
  void Inserir();
  void Alterar();
  void Salvar();
  void Cancelar();
  void Excluir();
  void AlterarStatusEntregue();
  void RemoverPedido();
  void Imprimir();
  void ImprimirConferencia();
  // The driver: by the typed code (Enter) or the look-up window.
  void PesquisaMotorista(bool botao);

  // A new list from the picked orders, saved at once; orders taken off the selected list.
  void MontaRomaneio(const std::vector<std::int64_t>& pedidos, const std::string& numeros);
  void RemovePedidos(const std::vector<std::int64_t>& remover, const std::string& numerosFicam);

  bool Editando = false;
  bool Inserindo = false;

  qv::data::DataSet cdsPesquisa;
  qv::data::DataSet cdsDados;
  qv::data::DataSet cdsItens;
  qv::data::DataSet cdsPedidos;
  qv::data::DataSet cdsRota;

  QStackedWidget* paginas = nullptr;
  QWidget* tsPesquisa = nullptr;
  QWidget* tsDados = nullptr;
  QCheckBox* chkData = nullptr;
  QDateEdit* edtInicio = nullptr;
  QDateEdit* edtFim = nullptr;
  QCheckBox* chkRota = nullptr;
  QComboBox* cmbRota = nullptr;
  QComboBox* cmbStatus = nullptr;
  QComboBox* cmbFiltrar = nullptr;
  QLineEdit* edtFiltro = nullptr;
  qv::core::gui::TButtonEdit* edtCodMotorista = nullptr;

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void MostraEdicao(bool edicao);
  void LimpaDados();
  std::int64_t Selecionado() const;
  void DefineMotorista(const qv::core::TClasseBase* pessoa);
  void GravaEdicao();
  std::int64_t SelecionadoOuAvisa();
  static bool Entregue(std::int64_t codigo);
  // The printout's rows through `consulta`, with the permission, the wait screen and the warning
  // when there are none.
  bool LinhasImpressao(const std::function<bool(qv::reports::TConsulta&)>& consulta);

  std::unique_ptr<TRomaneio> romaneio_;
  qv::ui::RibbonGroup* grupos_[4]{};
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_;
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloItens_;
  bool mostrada_ = false;
};

}  // namespace qv::frota
