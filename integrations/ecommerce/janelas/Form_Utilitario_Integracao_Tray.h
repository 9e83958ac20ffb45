#pragma once
// TForm_Utilitario_Integracao_Tray: "Integração E-commerce". The company's progress statuses are
// created on the platform at the first opening; the product page gathers products with their
// pictures and publishes, updates, pushes the stock of or deletes the marked ones; the group page gathers groups with their subgroups
// and publishes or updates the marked ones as categories; the order page lists the platform's orders with
// its filters, imports the listed ones into sales orders, lists the imported ones and pushes their
// progress, payments and NF-e back. The window only opens with the company's platform settings
// filled in: the check runs before it is built.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/gui/DialogoEntrada.h"

#include "platform/data/DataSet.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLayout;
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

// The product picked in the product page's entry panel, as it will be listed.
struct TDadosProduto {
  std::int64_t codigo = 0;
  std::int64_t codigoExterno = 0;
  std::string ean, descricao, ncm, descricaototal, descricaoresumida;
  double valorvenda = 0, valorcusto = 0, valorpromocional = 0;
  qv::data::Variant iniciopromocao, fimpromocao;
  double valoripi = 0;
  std::string marca, modelo;
  double peso = 0, quantidadeestoque = 0, quantidadeproduto = 0;
  std::string urlimagem[6];
  std::string referencia;
  std::int64_t grupoidtray = 0;
};

// One catalogue page (products or groups): the records to publish with the user's marks, the view's
// filter, the entry that adds a record to the list, and the buttons over them.
struct TPaginaCatalogo {
  qv::data::DataSet* lista = nullptr;  // INTEGRADO "S"/"N", MARCADO the user's mark
  qv::core::gui::DataSetTableModel* modelo = nullptr;
  QButtonGroup* filtro = nullptr;  // 0 Todos, 1 Integrados, 2 Não Integrados
  QPushButton* marcar = nullptr;
  QPushButton* desmarcar = nullptr;
  QPushButton* adicionar = nullptr;
  QPushButton* excluir = nullptr;
  QPushButton* salvar = nullptr;
  QPushButton* cancelar = nullptr;
  QGroupBox* dados = nullptr;  // the entry, shown from "Adicionar" to "Salvar" or "Cancelar"
  QTableView* grade = nullptr;
  std::vector<QPushButton*> foraDaEntrada;  // further buttons hidden while the entry is open
  std::function<void()> abre;   // readies the entry as it opens
  std::function<void()> limpa;  // empties the entry

  void AplicaFiltro();
  void Marca();
  void Desmarca();
  void Inverte();  // Space on a row
  void Habilita(bool ligado);
  void FechaEntrada();
};

// What makes a catalogue page of its kind: its name in the captions, its platform actions (already
// bound), the buttons beside "Adicionar" and "Excluir", the entry's fields, the list's columns and
// what "Salvar" does with the entry.
struct TDefinicaoCatalogo {
  const char* nome;
  std::vector<QPushButton*> acoes;
  std::vector<QPushButton*> extras;
  QLayout* campos;
  std::vector<std::string> colunas;
  std::function<void()> salva;
};

class TForm_Utilitario_Integracao_Tray : public qv::core::gui::TDialogoEntrada {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Integracao_Tray(QWidget* parent = nullptr);
  ~TForm_Utilitario_Integracao_Tray() override;

  // The four settings of the platform filled in for the logged company.
  static bool ConfiguracaoTrayPreenchida();
  static inline const char* const kConfiguracaoIncompleta =
      "Configuração do Tray não preenchida, vá até o caminho (Utilitários - Configurações por Módulo), informe os "
      "campos na aba tray, todos os campos obrigatórios. ";

  // The company's status links; when it has none, its statuses are created on the platform.
  void VerificaDadosNecessariosTray();
  void CadastraPedidoStatusAndamentoTray();
  void PesquisaPedidosTray();
  void NomeiaClientesPesquisa();
  void ImportaPedidosTray();
  void CarregaPedidosIntegradosTray();
  void AtualizaPedidosTray();
  void LimpaFiltrosPedido();
  void AlternaFiltroCliente(bool ligado);
  // The integrated customer the order search filters by, by its code or from the look-up window.
  void PesquisaClienteIntegradoTray(bool porBotao);
  void AlternaFiltroData(bool ligado);
  void AlternaFiltroStatus(bool ligado);
  void AlternaFiltroIdEcommerce(bool ligado);

  // Product page: the list, its entry, "Inserir Todos Venda Online" and the four platform actions.
  void CarregaProdutosIntegradosTray();
  void LimpaDadosProduto();
  void PesquisaProdutoTray(bool porBotao);
  void SalvaProdutoLista();
  void InsereProdutosVendaOnline();
  void CadastraProdutoTray();
  void AtualizarProdutoTray();
  void AtualizarQuantidadeAtualProdutoTray();
  void ExcluirProdutoTray();

  // Group page: the list, its entry and the two platform actions.
  void CarregaGruposIntegradosTray();
  void LimpaDadosGrupo();
  void PesquisaGrupoTray(bool porBotao);
  void SalvaGrupoLista();
  void CadastraGrupoTray();
  void AtualizarGrupoTray();

  qv::data::DataSet cdsproduto;        // kept in CODIGOEXTERNO order; INTEGRADO "S"/"N", MARCADO
  TDadosProduto vDadosProduto;
  qv::data::DataSet cdsgrupo;          // CODIGOGRUPO, CODIGOEXTERNO, NOMEGRUPO, IDTRAY, INTEGRADO, MARCADO
  qv::data::DataSet cdssubgrupo;       // CODIGO, DESCRICAO, CODIGOGRUPO, IDTRAY, PARENTIDTRAY
  qv::data::DataSet cdssubgrupotemp;   // the subgroups of the group being added
  qv::data::DataSet cdsStatusPedido;       // CODIGO, STATUSPEDIDO, DESCRICAOSTATUSPEDIDO, IDTRAY
  qv::data::DataSet cdsPedidoPesquisaTray;  // the platform's orders as listed
  qv::data::DataSet cdsPedidoIntegrado;     // the company's imported orders

  QTabWidget* pcPrincipal = nullptr;  // "Produto", "Grupo", "Pedido"
  QTableView* grProduto = nullptr;
  QButtonGroup* rgFiltroProduto = nullptr;  // 0 Todos, 1 Integrados, 2 Não Integrados
  QPushButton* btnCadastrarProduto = nullptr;
  QPushButton* btnAtualizarProduto = nullptr;
  QPushButton* btnAtualizarQtdeAtualProduto = nullptr;
  QPushButton* btnExcluirProdutoEcommerce = nullptr;
  QPushButton* btnMarcarTodosProduto = nullptr;
  QPushButton* btnDesmarcarTodosProduto = nullptr;
  QPushButton* btnAdicionarProduto = nullptr;
  QPushButton* btnExcluirProduto = nullptr;
  QPushButton* btnInserirProdutoVendaOnline = nullptr;
  QPushButton* btnSalvarProduto = nullptr;
  QPushButton* btnCancelarProduto = nullptr;
  QGroupBox* pnDadosProduto = nullptr;
  qv::core::gui::TButtonEdit* edtCodExProduto = nullptr;
  QLineEdit* edtNomeProduto = nullptr;
  QLineEdit* edtQtdeEstoque = nullptr;
  QLineEdit* edtValorVenda = nullptr;
  QLineEdit* edtQuantidade = nullptr;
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
  QCheckBox* chkFiltroCliente = nullptr;
  // The customer's code; its tag holds the customer's id on the platform.
  qv::core::gui::TButtonEdit* edtCodExClientePedido = nullptr;
  QLineEdit* edtNomeClientePedido = nullptr;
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
  // A catalogue page, built once for each kind into `c`, which the page's buttons reach.
  QWidget* MontaPaginaCatalogo(TPaginaCatalogo& c, TDefinicaoCatalogo d);
  QWidget* MontaPaginaProduto();
  QWidget* MontaPaginaGrupo();
  // "Excluir" of a catalogue page: the current row leaves the list unless it is published;
  // `depois` gets its key (the group's subgroups go with it).
  void ExcluiDaLista(TPaginaCatalogo& c, const char* chave, const std::function<void(std::int64_t)>& depois = {});
  // The course every platform action of a catalogue page follows: an open entry is closed, an empty
  // list does nothing, the user confirms, and `envia` runs on the list filtered to the marked rows in
  // `estado`, under the wait screen; it answers the warning to show (empty: none) and the page's view
  // is refreshed at the end.
  void CursoAcao(TPaginaCatalogo& c, const char* confirmacao, const char* espera, const char* estado,
                 const std::function<std::string()>& envia);
  // Sends the marked products: 0 register, 1 data update, 2 stock update.
  void EnviaProdutos(int acao);
  // The product read by its code into the entry; false when none is found.
  bool LeProdutoPorCodigo(std::int64_t codigoExterno);
  QWidget* MontaPaginaPedido();
  // Publishes or updates the marked groups: the shared course of a platform action.
  void EnviaGrupos(bool atualizar);
  std::unique_ptr<qv::core::gui::DataSetTableModel> modeloPesquisa_, modeloIntegrado_, modeloGrupo_,
      modeloProduto_;
  TPaginaCatalogo produto_, grupo_;
  std::map<std::int64_t, std::string> nomesAndamento_;  // the company's progress statuses by code
};

// Registers the window; opening it without the platform's settings warns and opens nothing.
void RegistraJanelasEcommerce();

}  // namespace qv::ecommerce
