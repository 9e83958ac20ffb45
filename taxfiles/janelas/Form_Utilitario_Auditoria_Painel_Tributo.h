#pragma once
// TForm_Utilitario_Auditoria_Painel_Tributo: "Painel Tributos", the lists the tax audit keeps: the
// company's pending products (on the server), and from the tax-classification service the returned
// products (with their removal and their PDF), the access history, the changed products and a
// search of the service's product descriptions.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QDialog>

#include "taxfiles/audit/Imendes.h"

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace qv::arquivosfiscais {

class TForm_Utilitario_Auditoria_Painel_Tributo : public QDialog {
  Q_OBJECT
 public:
  explicit TForm_Utilitario_Auditoria_Painel_Tributo(QWidget* parent = nullptr);
  ~TForm_Utilitario_Auditoria_Painel_Tributo() override;

  // The client of each call (the session's by default).
  static void SetFabricaCliente(std::function<std::unique_ptr<TImendes>()> f);
  // The file the returned list's PDF goes to, proposed `sugestao` under `pasta`; empty: cancelled.
  std::function<std::string(const std::string& pasta, const std::string& sugestao)> EscolheArquivo;

  void MostraPagina(int indice);
  void CarregaPendentes();
  void CarregaDevolvidos();
  void CarregaHistorico();
  void CarregaAlterados();
  void PesquisaDescricao();
  void RemoveDevolvido(int linha);
  void RemoveTodosDevolvidos();
  void SalvaDevolvidosPdf();

  int Pagina() const;
  QTableWidget* Grade(int indice) const;
  const std::vector<TProdutosDevolvidos>& Devolvidos() const { return devolvidos_; }
  int CargasDevolvidos() const { return cargasDevolvidos_; }

  // The reason text of a returned product's code.
  static std::string MotivoDevolucao(const std::string& codigo);

 private:
  std::vector<TProdutosDevolvidos> devolvidos_;
  int cargasDevolvidos_ = 0;
  QStackedWidget* paginas = nullptr;
  std::vector<QTableWidget*> grades_;
  QLineEdit* edtDescricao = nullptr;
  QPushButton* btnSalvarPdf = nullptr;
};

}  // namespace qv::arquivosfiscais
