#pragma once
// The filter controls of the report dialogs, one class per kind, each made from its FiltroDef and
// carrying the definition's object names. Each answers the state questions that apply to it.

#include <QDate>
#include <QGroupBox>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QBoxLayout;
class QHBoxLayout;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;
class QTableView;
class QTimeEdit;

namespace qv::data {
class DataSet;
class Variant;
}
namespace qv::core::gui {
class TButtonEdit;
class TTokenEdit;
class DataSetTableModel;
}  // namespace qv::core::gui

namespace qv::reports {

struct FiltroDef;

class TFiltroRelatorio : public QGroupBox {
  Q_OBJECT
 public:
  TFiltroRelatorio(const FiltroDef& def, QWidget* pai);
  const FiltroDef& Def() const { return def_; }

  // Back to the definition's defaults.
  virtual void Limpa() = 0;
  virtual bool Marcado() const;
  virtual QDate Data(bool fim) const;
  virtual qv::data::Variant Momento(bool fim) const;
  virtual qint64 Chave() const { return 0; }
  virtual std::string Codigo() const { return {}; }
  virtual std::string Nome() const { return {}; }
  virtual int Inteiro() const { return 0; }
  virtual int Indice() const { return -1; }
  virtual qv::data::Variant Valor() const;
  virtual std::string Texto() const { return {}; }
  virtual std::vector<qv::data::Variant> Marcados() const;

 signals:
  void mudou();

 protected:
  // The box that switches the filter on; nullptr for filters always on.
  QCheckBox* Caixa(QWidget* pai);
  // The filter's layout: its box (when it has one) above a row of editors, which it returns.
  QHBoxLayout* Editores(bool comCaixa);
  // A label before `editor` reading `texto` (none when empty), its buddy and its accessible name.
  void Rotulo(QBoxLayout* l, QWidget* editor, const std::string& texto);
  QCheckBox* caixa_ = nullptr;
  const FiltroDef& def_;
};

// Makes the control of a filter kind.
TFiltroRelatorio* CriaFiltro(const FiltroDef& def, QWidget* pai);

class TFiltroPesquisa : public TFiltroRelatorio {
  Q_OBJECT
 public:
  TFiltroPesquisa(const FiltroDef& def, QWidget* pai);
  void Limpa() override;
  bool Marcado() const override;  // a look-up without a box is always on
  qint64 Chave() const override;
  std::string Codigo() const override;
  std::string Nome() const override;
  // Enter with the typed text, or the button (porBotao).
  void Pesquisa(const std::string& texto, bool porBotao);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void Alterna();
  void Esvazia();
  qv::core::gui::TButtonEdit* codigo_ = nullptr;
  QLineEdit* nome_ = nullptr;
  QGroupBox* grupo_ = nullptr;
  std::string pesquisado_;  // the code of the last look-up by focus exit
};

}  // namespace qv::reports
