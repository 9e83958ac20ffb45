#pragma once
// The chart-account choice of the finance reports: a group under the report's check box with the
// search button and the chosen account's dotted code (its key attached) and description.
#include <QString>

class QDialog;
class QGroupBox;
class QLineEdit;

namespace qv::reports {

class TForm_Rel_Declarativo;

namespace plano_conta {

// Builds the group right under the check box `caixa`, with the editors named as given.
QGroupBox* CriaGrupo(TForm_Rel_Declarativo& d, const char* caixa, const QString& titulo, const char* botao,
                     const char* codigo, const char* nome);
// Attaches the account to the code box (a key below 1, and empty boxes: none).
void Define(QLineEdit& codigo, QLineEdit& nome, qint64 chave, const QString& codigoPlano, const QString& descricao);
qint64 Chave(const QLineEdit& codigo);
// The finance chart's search window, opened by name from the window registry; throws when absent.
QDialog* AbrePesquisa(QWidget& pai);
// Shows the search and attaches what was chosen (nothing chosen attaches none).
void Escolhe(QDialog& pesquisa, QLineEdit& codigo, QLineEdit& nome);

}  // namespace plano_conta
}  // namespace qv::reports
