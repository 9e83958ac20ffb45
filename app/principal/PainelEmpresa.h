#pragma once
// The status bar's company panel: "Empresa: <name> - <CNPJ>". A name longer than the panel is cut short
// with an ellipsis, never the CNPJ the user reads to know which company the session writes to; the whole
// text stays in the tooltip.
#include <QLabel>

namespace qv::app {

class PainelEmpresa : public QLabel {
 public:
  explicit PainelEmpresa(QWidget* parent = nullptr);
  void SetEmpresa(const QString& nome, const QString& cnpj);

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Mostra();
  QString nome_;
  QString cnpj_;
};

}  // namespace qv::app
