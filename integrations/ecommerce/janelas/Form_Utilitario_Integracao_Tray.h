#pragma once
// TForm_Utilitario_Integracao_Tray: "Integração E-commerce". The company's progress statuses are
// created on the platform at the first opening; the group page gathers groups with their subgroups
// and publishes or updates the marked ones as categories; the order page lists the platform's orders with
// its filters, imports the listed ones into sales orders, lists the imported ones and pushes their
// progress, payments and NF-e back. The window only opens with the company's platform settings
// filled in: the check runs before it is built.

#include <memory>
#include <string>

#include "core/gui/DialogoEntrada.h"

#include "platform/data/DataSet.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

namespace qv::core::gui {
class DataSetTableModel;
class TButtonEdit;
}

namespace qv::ecommerce {

class TForm_Utilitario_Integracao_Tray : public qv::core::gui::TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Integracao_Tray(QWidget* parent = nullptr);
  ~TForm_Utilitario_Integracao_Tray() override;

  // The four settings of the platform filled in for the logged company.
  static bool ConfiguracaoTrayPreenchida();
  static inline const char* const kConfiguracaoIncompleta =
      " Configuração do Tray não preenchida, vá ate o caminho ( Utilitários - Configurações por Modulo), informe os "
      "campos na aba tray, todos os campos obrigatórios. ";

  // The company's status links; when it has none, its statuses are created on the platform.
  void VerificaDadosNecessariosTray();
  void CadastraPedidoStatusAndamentoTray();
  void PesquisaPedidosTray();
  void ImportaPedidosTray();
  void CarregaPedidosIntegradosTray();
  void AtualizaPedidosTray();
  void LimpaFiltrosPedido();
  void AlternaFiltroData(bool ligado);
  void AlternaFiltroStatus(bool ligado);
  void AlternaFiltroIdEcommerce(bool ligado);

  // Group page: the list, its shown filter, marks, entry and the two platform actions.
  void CarregaGruposIntegradosTray();
  void AplicaFiltroGrupo();
  void MarcaTodosGrupo();
  void DesmarcaTodosGrupo();
  void InverteMarcacaoGrupo();
  void HabilitaDadosGrupo(bool ligado);
  void LimpaDadosGrupo();
  void PesquisaGrupoTray(bool porBotao);
  void SalvaGrupoLista();
  void ExcluiGrupoLista();
  void CadastraGrupoTray();
  void AtualizarGrupoTray();

  qv::data::DataSet cdsgrupo;          // CODIGOGRUPO, CODIGOEXTERNO, NOMEGRUPO, IDTRAY, INTEGRADO, MARCADO
  qv::data::DataSet cdssubgrupo;       // CODIGO, DESCRICAO, CODIGOGRUPO, IDTRAY, PARENTIDTRAY
  qv::data::DataSet cdssubgrupotemp;   // the subgroups of the group being added
  qv::data::DataSet cdsStatusPedido;       // CODIGO, STATUSPEDIDO, DESCRICAOSTATUSPEDIDO, IDTRAY
  qv::data::DataSet cdsPedidoPesquisaTray;  // the platform's orders as listed
  qv::data::DataSet cdsPedidoIntegrado;     // the company's imported orders

  QTabWidget* pcPrincipal = nullptr;  // "Produto", "Grupo", "Pedido"
  QTableView* grGrupo = nullptr;
  QButtonGroup* rgFiltroGrupo = nullptr;  // 0 Todos, 1 Integrados, 2 Não Integrados
  QPushButton* btnCadastrarGrupo = nullptr;
  QPushButton* btnAtualizarGrupo = nullptr;
  QPushButton* btnMarcarTodosGrupo = nullptr;
  QPushButton* btnDesmarcarTodosGrupo = nullptr;
  QPushButton* btnAdicionarGrupo = nullptr;
  QPushButton* btnExcluirGrupo = nullptr;
  QPushButton* btnSalvarGrupo = nullptr;
  QPushButton* btnCancelarGrupo = nullptr;
  QGroupBox* pnDadosGrupo = nullptr;
  qv::core::gui::TButtonEdit* edtCodExGrupo = nullptr;
  QLineEdit* edtNomeGrupo = nullptr;
  QTabWidget* pcPedido = nullptr;
  QTableView* grPedidoPesquisaTray = nullptr;
  QTableView* grPedidoIntegrado = nullptr;
  QCheckBox* chkFiltroData = nullptr;
  QCheckBox* chkFiltroStatus = nullptr;
  QCheckBox* chkFiltroIdEcommerce = nullptr;
  QDateEdit* edtDataInicio = nullptr;
  QDateEdit* edtDataFim = nullptr;
  QComboBox* cbStatus = nullptr;
  QLineEdit* edtIdEcommerce = nullptr;
  QPushButton* btnPesquisar = nullptr;
  QPushButton* btnImportar = nullptr;
  QPushButton* btnAtualizar = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void PreencheStatus();
  QWidget* MontaPaginaGrupo();
  QWidget* MontaPaginaPedido();
  // Publishes or updates the marked groups: the shared course of a platform action.
  void EnviaGrupos(bool atualizar);
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_, modeloIntegrado_, modeloGrupo_;
};

// Registers the window; opening it without the platform's settings warns and opens nothing.
void RegistraJanelasEcommerce();

}  // namespace qv::ecommerce
