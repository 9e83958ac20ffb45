#pragma once
// TForm_Utilitario_Auditoria_Produto_Tributo: "Auditoria de Tributação dos Produtos". The user
// gathers products (by group, by a range of codes, all of them, or the ones earlier audits left
// pending), audits up to 2000 of them against the tax-classification service, reads each product's
// own tax data beside the service's rule with the differences coloured, and writes the service's
// values into the marked products, or into one through the comparison window.

#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "platform/data/DataSet.h"
#include "taxfiles/audit/ProdutosAuditoria.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qv::arquivosfiscais {

class TForm_Utilitario_Auditoria_Produto_Tributo : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Auditoria_Produto_Tributo(QWidget* parent = nullptr);
  ~TForm_Utilitario_Auditoria_Produto_Tributo() override;

  // The client of each action (the session's by default).
  static void SetFabricaCliente(std::function<std::unique_ptr<TImendes>()> f);
  // How long the simulator's report is waited for, in seconds (60).
  static int& LimiteSimulador();
  // The comparison window's run (modal by default): the row to show; true when it updated the product.
  std::function<bool(LinhaAuditoria&)> Compara;
  // The tax panel's run (modal by default).
  std::function<void()> AbrePainel;

  // The actions, as their buttons run them.
  void btnPesquisaProdClick();
  void btnProdutoPendentePesquisaClick();
  void TransfereTodosDisponiveis();
  void TransfereTodosSelecionados();
  void btnPesquisarClick();
  void btnAtualizarMarcadosClick();
  void MarcaTodos(bool marcado);
  void btnCompararDadosClick();
  void blbtnPreviaSimuladorClick();

  std::vector<LinhaAuditoria>& Disponiveis() { return disponiveis_; }
  std::vector<LinhaAuditoria>& Selecionados() { return selecionados_; }
  bool EmResultado() const;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void MostraPesquisa();
  void MostraResultado();
  void AplicaFiltro();
  void AtualizaListas();
  void AtualizaResultado();
  static void Acrescenta(std::vector<LinhaAuditoria>& destino, std::vector<LinhaAuditoria>& origem,
                         std::vector<std::size_t> indices);

  std::vector<LinhaAuditoria> disponiveis_, selecionados_;
  TabelasCodigos tabelas_;
  DadosEmpresaAuditoria empresa_;
  QStackedWidget* paginas = nullptr;
  QButtonGroup* rgFiltroPesquisa = nullptr;
  QGroupBox* grupoGrupo = nullptr;
  QGroupBox* grupoIntervalo = nullptr;
  QComboBox* lcbGrupo = nullptr;
  qv::data::DataSet cdsGrupos_;
  QLineEdit* edtCodigoInicial = nullptr;
  QLineEdit* edtCodigoFinal = nullptr;
  QTableWidget* grDisponiveis = nullptr;
  QTableWidget* grSelecionados = nullptr;
  QLabel* lbTotalDisponiveis = nullptr;
  QLabel* lbTotalSelecionados = nullptr;
  QTableWidget* grProdutos = nullptr;
  QPushButton* btnPesquisar = nullptr;
  QPushButton* btnPainelTributos = nullptr;
  QPushButton* blbtnPreviaSimulador = nullptr;
  QPushButton* btnAtualizarMarcados = nullptr;
  QPushButton* BtnMarcarTodos = nullptr;
  QPushButton* BtnDesmarcarTodos = nullptr;
  QPushButton* btnCompararDados = nullptr;
};

}  // namespace qv::arquivosfiscais
