#pragma once
// What the loyalty windows share: their read-only grids, the points and dates as users read them,
// the number editors' text, and the guard that hands an action's error to the error display.

#include <QString>
#include <Qt>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QHBoxLayout;
class QTableWidget;
class QTableWidgetItem;
class QWidget;

namespace qv::fidelidade {

// A grid whose cells nobody edits, one row selected at a time; `estica` is the column that takes
// the room left.
QTableWidget* Grade(QWidget* pai, const char* nome, std::initializer_list<const char*> titulos, int estica);
QTableWidgetItem* Celula(QTableWidget* grade, int linha, int coluna, const QString& texto,
                         Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter);

// The page's heading, in large bold type.
QLabel* Titulo(QWidget* pai, const char* texto);
// An information icon whose hint explains the editor beside it.
QLabel* Dica(QWidget* pai, const char* texto);
// A page of a window: its heading, a bar to the heading's right for the page's buttons, and the
// layout below for its content.
struct TPagina {
  QWidget* pagina;
  QHBoxLayout* barra;
  QVBoxLayout* corpo;
};
TPagina Pagina(QWidget* pai, const char* nome, const char* titulo);
// A button that Enter in a field does not press.
QPushButton* Botao(QWidget* pai, const QString& nome, const char* texto);
// A number editor: whole numbers up to 99999, or up to `casas` decimals with "," or ".".
QLineEdit* EditorNumero(QWidget* pai, const char* nome, bool inteiro, int casas = 4);

// "1.234 pts"; with `decimais` "1.234,50 pts". Negative values keep their sign.
QString Pontos(double valor, bool decimais);
QString Dinheiro(double valor);
// A date the service writes ("2025-02-28 23:59:59", ISO with time) as dd/mm/yyyy; other text as it came.
QString DataServico(const std::string& texto);

// A number in an editor: "1,5" for 1.5; an empty editor reads as nothing.
QString NumeroEditor(double valor);
// An amount (money, a rate) as its editor takes it, with its decimals: "10,00".
QString NumeroEditor(double valor, int casas);
std::optional<double> LeNumeroEditor(const QLineEdit* editor);

// Runs the action; its error reaches the program's error display.
void Guarda(const std::function<void()>& acao);

}  // namespace qv::fidelidade
