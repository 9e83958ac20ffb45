#pragma once
// "Consolidação Bancária": the bank's OFX statement is uploaded to the web API, which answers each
// line with the account movements that may be its own; row by row the user links a line to its
// movement (stored on the server at once), picks one of several, or records a new movement from
// the line. The window only totals and lets the user finish.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "finance/consolidacao/ModelosConsolidacao.h"
#include "finance/janelas/consolidacao/PaginasConsolidacao.h"

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace qv::core {
class TAuthorization;
}

namespace qv::finance {

class TComponenteListaMovimento;

// The state of a statement line's row, from its entry: no candidate, several to choose from,
// linked on the server, or a movement chosen and not linked.
enum class TSituacaoMovimento { Linked = 0, Chosen = 1, Choose = 2, Add = 3 };
TSituacaoMovimento Situacao(const TConsolidationMovement& m);

class TForm_Consolidacao_Bancaria : public QDialog {
  Q_OBJECT

 public:
  explicit TForm_Consolidacao_Bancaria(QWidget* parent = nullptr);
  ~TForm_Consolidacao_Bancaria() override;

  void UpdateOfxFile();  // the file dialog (or EscolheArquivo), then CarregaArquivo
  void CarregaArquivo(const std::string& caminho);
  void AtualizaTotais();
  // Card4 once a line is linked; otherwise the warning that one must be.
  void Finalizar();
  void Voltar();  // back to the start, the statement released

  int Passo() const;  // 1, 2, or 3 for "Concluída"
  int QtdLinhas() const { return static_cast<int>(componentes_.size()); }
  TLinhaConsolidacao* Linha(int i) const;
  TSituacaoMovimento SituacaoLinha(int i) const;
  TConsolidacao* Consolidacao() const { return FConsolidacao.get(); }
  QString TextoTotalConciliar() const;
  QString TextoTotalMarcado() const;
  QColor CorTotalMarcado() const;

  std::function<QString()> EscolheArquivo;
  void UsaSessao(qv::core::TAuthorization* sessao) { sessao_ = sessao; }

 private:
  void LimpaComponentes();
  void BuildItem(TConsolidationMovement& m);
  void MarcaConsolidado(TConsolidationMovement& m);

  QStackedWidget* cartoes_ = nullptr;
  ListaDeLinhas lista_;
  std::unique_ptr<TConsolidacao> FConsolidacao;
  std::vector<TComponenteListaMovimento*> componentes_;
  qv::core::TAuthorization* sessao_ = nullptr;
};

}  // namespace qv::finance
