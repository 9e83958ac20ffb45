/*
 * Carries a bulk change into product rows and gives the grid columns their display and editors.
 * Tag texts are split at commas, merged or reduced, and joined again, and AplicaTipo uses that
 * merge when a kind edits tags. The lookup helpers and the list delegate walk a local copy of each
 * const dataset, so the caller's cursor stays where it was. In a delegate, createEditor fills the
 * widget, setEditorData selects the cell's value and setModelData hands the choice to the model.
 */
#include "registers/janelas/AlteracaoProdutoLote.h"

#include <QComboBox>

#include <algorithm>
#include <vector>

#include "core/gui/DataSetTableModel.h"
#include "core/gui/TokenEdit.h"
#include "platform/text/Texto.h"

namespace qv::registers::lote {

using qv::data::DataSet;
using qv::data::Variant;

namespace {

// Splits at commas and drops pieces that are empty after Apara, so "a, ,b" gives "a" and "b". The
// loop condition uses <= so that the last piece is handled too; an empty text takes one pass and
// yields nothing.
std::vector<std::string> Pedacos(std::string_view texto) {
  std::vector<std::string> r;
  std::size_t inicio = 0;
  while (inicio <= texto.size()) {
    std::size_t fim = texto.find(',', inicio);
    if (fim == std::string_view::npos) fim = texto.size();
    std::string nome(qv::text::Apara(texto.substr(inicio, fim - inicio)));
    if (!nome.empty()) r.push_back(std::move(nome));
    inicio = fim + 1;
  }
  return r;
}

// The comma is put before a name only once the result has text, so there is none at either end.
std::string Junta(const std::vector<std::string>& nomes) {
  std::string r;
  for (const auto& n : nomes) r += (r.empty() ? "" : ",") + n;
  return r;
}

}  // namespace

std::string MesclaTags(std::string_view tags, std::string_view escolhidas) {
  // A row without tags takes the chosen text exactly as given, with no trimming and no removal of
  // repeats.
  if (qv::text::Apara(tags).empty()) return std::string(escolhidas);
  std::vector<std::string> nomes;
  // Existing tags come first and so keep their place: "a, b" merged with "b,c" gives "a,b,c". The
  // comparison is exact, so names differing in case both stay.
  for (auto& n : Pedacos(std::string(tags) + "," + std::string(escolhidas)))
    if (std::find(nomes.begin(), nomes.end(), n) == nomes.end()) nomes.push_back(std::move(n));
  return Junta(nomes);
}

std::string RemoveTags(std::string_view tags, std::string_view escolhidas) {
  // Both sides pass through the same split, so blanks around a comma do not prevent a match: "a,
  // b,c" without "b" gives "a,c".
  const auto tirar = Pedacos(escolhidas);
  std::vector<std::string> ficam;
  for (auto& n : Pedacos(tags))
    if (std::find(tirar.begin(), tirar.end(), n) == tirar.end()) ficam.push_back(std::move(n));
  return Junta(ficam);
}

bool AplicaTipo(DataSet& linha, const TipoAlteracaoLote& tipo, const Variant& valor) {
  // A kind without a field leaves the row untouched, and the false result tells the window to
  // apply its own rule.
  if (!tipo.campo) return false;
  if (tipo.editor == EditorLote::Tags) {
    // Tags add to what the row already holds, while the other editors replace the value.
    linha.FieldByName(tipo.campo).SetValue(Variant(MesclaTags(linha.FieldByName(tipo.campo).AsString(), valor.AsString())));
    return true;
  }
  linha.FieldByName(tipo.campo).SetValue(valor);
  if (tipo.par) linha.FieldByName(tipo.par).SetValue(valor);
  return true;
}

bool EspelhaPisCofins(DataSet& linha, std::string_view campo) {
  // Each pair is listed in both directions, so a change to either field finds the other.
  static constexpr std::pair<std::string_view, const char*> kPares[] = {
      {"CODCSTPISENTRADA", "CODCSTCOFINSENTRADA"}, {"CODCSTCOFINSENTRADA", "CODCSTPISENTRADA"},
      {"CODCSTPISSAIDA", "CODCSTCOFINSSAIDA"},     {"CODCSTCOFINSSAIDA", "CODCSTPISSAIDA"}};
  for (const auto& [mudou, par] : kPares) {
    if (campo != mudou) continue;
    const Variant valor = linha.FieldByName(mudou).Value();
    // Writing only on a difference means that a further call for the paired field finds equal
    // texts and stops there.
    if (linha.FieldByName(par).Value().AsString() != valor.AsString()) linha.FieldByName(par).SetValue(valor);
    // The result depends on the field's name alone: an exit field gives true even when its pair
    // already matched and nothing was written.
    return mudou.find("SAIDA") != std::string_view::npos;
  }
  return false;
}

std::optional<std::string> TextoCstPisCofins(const DataSet& cstSaida, const Variant& chave) {
  // An inactive list, an empty key and an unknown key all end in nullopt, which keeps them apart
  // from a CST whose text is empty.
  if (!cstSaida.Active() || chave.IsEmptyOrNull()) return std::nullopt;
  DataSet cst;
  cst.CopyFrom(cstSaida, true);
  if (!cst.Locate("CODIGO", {chave})) return std::nullopt;
  // The cached PIS and COFINS lists name their code column after the tax.
  for (const char* coluna : {"CST", "CSTPIS", "CSTCOFINS"})
    if (const auto* f = cst.FindField(coluna)) return f->AsString();
  return std::nullopt;
}

bool ExisteNaturezaDoCst(const DataSet& naturezas, const std::string& cst) {
  if (!naturezas.Active() || !naturezas.FindField("CSTPISCOFINS")) return false;
  DataSet copia;
  copia.CopyFrom(naturezas, true);
  return copia.Locate("CSTPISCOFINS", {Variant(cst)});
}

// ---------------------------------------------------------------- list column

DelegadoListaLote::DelegadoListaLote(const qv::core::gui::DataSetTableModel* modelo, const DataSet* lista,
                                     const char* coluna, QObject* parent, std::function<void()> mudou, bool porExtenso)
    : QStyledItemDelegate(parent), modelo_(modelo), lista_(lista), coluna_(coluna), mudou_(std::move(mudou)),
      porExtenso_(porExtenso) {}

void DelegadoListaLote::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  // The base class fills the option first; the branches below then override it. A column with
  // neither list nor porExtenso_ keeps the base text.
  QStyledItemDelegate::initStyleOption(opcao, indice);
  const Variant valor = Valor(indice);
  // This test must come first, because the list branch relies on coluna_ being set.
  if (!coluna_) {
    opcao->features |= QStyleOptionViewItem::HasCheckIndicator;
    opcao->checkState = valor.AsBool() ? Qt::Checked : Qt::Unchecked;
    opcao->text.clear();
  } else if (lista_) {
    // A key the list does not have is shown as its own raw text, not as a blank cell.
    opcao->text = valor.IsEmptyOrNull() ? QString() : Textos().value(valor.AsInt64(), QString::fromUtf8(valor.AsString()));
  } else if (porExtenso_) {
    const std::string s = valor.AsString();
    opcao->text = s == "S" ? QStringLiteral("Sim") : s == "N" ? QStringLiteral("Não") : QString();
  }
}

QWidget* DelegadoListaLote::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex& indice) const {
  auto* c = new QComboBox(pai);
  if (lista_) {
    // If the list is inactive or lacks the column, the combo box opens without items.
    if (lista_->Active() && lista_->FindField(coluna_)) {
      DataSet copia;
      copia.CopyFrom(*lista_, true);
      if (filtro_) {
        // Capturing the index by reference works because the filtered copy does not outlive this
        // call.
        copia.SetFilter([this, &indice](const qv::data::Registro& r) { return filtro_(r, indice); });
        copia.SetFiltered(true);
      }
      for (copia.First(); !copia.Eof(); copia.Next())
        c->addItem(QString::fromUtf8(copia.FieldByName(coluna_).AsString()),
                   QVariant::fromValue(static_cast<qlonglong>(copia.FieldByName("CODIGO").AsInteger())));
    }
  } else {
    // The item data stays "S" or "N" whatever the caption says; that data is what gets matched and
    // written back.
    c->addItem(porExtenso_ ? QStringLiteral("Sim") : QStringLiteral("S"), QStringLiteral("S"));
    c->addItem(porExtenso_ ? QStringLiteral("Não") : QStringLiteral("N"), QStringLiteral("N"));
  }
  return c;
}

void DelegadoListaLote::setEditorData(QWidget* editor, const QModelIndex& indice) const {
  auto* c = static_cast<QComboBox*>(editor);
  const Variant v = Valor(indice);
  // An empty cell opens with nothing chosen: leaving it so writes nothing.
  if (v.IsEmptyOrNull()) {
    c->setCurrentIndex(-1);
    return;
  }
  // The key is wrapped as qlonglong, the same type createEditor stored, so that findData compares
  // like with like.
  const int i = lista_ ? c->findData(QVariant::fromValue(static_cast<qlonglong>(v.AsInt64())))
                       : c->findData(QString::fromUtf8(v.AsString()));
  c->setCurrentIndex(std::max(i, 0));
}

void DelegadoListaLote::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const {
  auto* c = static_cast<QComboBox*>(editor);
  if (c->currentIndex() < 0) return;
  // The change callback runs only after the model has accepted the value.
  if (modelo->setData(indice, c->currentData(), Qt::EditRole) && mudou_) mudou_();
}

Variant DelegadoListaLote::Valor(const QModelIndex& indice) const {
  return modelo_->Valor(indice.row(), modelo_->CampoDaColuna(indice.column()));
}

// The list's codes by key, read once per size of the list (the lists are loaded, not edited).
const QMap<qlonglong, QString>& DelegadoListaLote::Textos() const {
  const int n = lista_->Active() ? lista_->RecordCount() : -1;
  // tamanho_ starts at -2, which is neither a row count nor the -1 of an inactive list, so the
  // first call always gets here. A list that becomes inactive also clears the cached texts.
  if (n != tamanho_) {
    tamanho_ = n;
    textos_.clear();
    if (n > 0 && lista_->FindField(coluna_)) {
      DataSet copia;
      copia.CopyFrom(*lista_, true);
      for (copia.First(); !copia.Eof(); copia.Next())
        textos_.insert(copia.FieldByName("CODIGO").AsInteger(), QString::fromUtf8(copia.FieldByName(coluna_).AsString()));
    }
  }
  return textos_;
}

// ---------------------------------------------------------------- tags column

QWidget* DelegadoTagsLote::createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const {
  // The names are requested anew for each editor; tags_ must hold a callable, since invoking an
  // empty std::function throws.
  auto* e = new qv::core::gui::TTokenEdit(pai);
  e->SetLista(tags_());
  return e;
}

void DelegadoTagsLote::setEditorData(QWidget* editor, const QModelIndex& indice) const {
  // The cell separates tags with commas and the editor receives them with "; ", so "a, b" becomes
  // "a; b"; setModelData goes back to commas, the separator that Pedacos splits on.
  QStringList nomes = indice.data(Qt::DisplayRole).toString().split(u',', Qt::SkipEmptyParts);
  for (auto& n : nomes) n = n.trimmed();
  static_cast<qv::core::gui::TTokenEdit*>(editor)->setText(nomes.join(QStringLiteral("; ")));
}

void DelegadoTagsLote::setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const {
  modelo->setData(indice, static_cast<qv::core::gui::TTokenEdit*>(editor)->Tokens().join(u','), Qt::EditRole);
}

QStringList NomesTags(const DataSet& tags) {
  QStringList nomes;
  // An inactive list, or one without the column, gives an empty result.
  if (!tags.Active() || !tags.FindField("NOME")) return nomes;
  DataSet copia;
  copia.CopyFrom(tags, true);
  for (copia.First(); !copia.Eof(); copia.Next()) nomes << QString::fromUtf8(copia.FieldByName("NOME").AsString());
  return nomes;
}

}  // namespace qv::registers::lote
