#pragma once
// What the two bulk product grids share: the product register's "Alterar Dados" page and the
// supplier's new products window both change many rows by one kind of data and one value. A kind
// names its caption, the list its picker shows and the row fields it writes; the windows keep
// only the rules of their own kinds.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <QMap>
#include <QStringList>
#include <QStyledItemDelegate>

#include "platform/data/DataSet.h"

namespace qv::core::gui {
class DataSetTableModel;
}

namespace qv::registers::lote {

// How a kind's value is typed.
enum class EditorLote { Lista, Numero, Tags, Texto, Nenhum };

struct TipoAlteracaoLote {
  const char* texto;           // the kind's caption in "Tipo"
  EditorLote editor;
  const char* coluna;          // the list's field the picker shows
  const char* campo;           // the row field the value goes to (nullptr: the window's own rule)
  const char* par = nullptr;   // a second field kept equal to the first (the PIS/COFINS pairs)
  const char* chave = "CODIGO";  // the list's field whose value is written
};

// The kinds both bulk grids offer alike.
inline constexpr TipoAlteracaoLote kLoteGrupo{"GRUPO", EditorLote::Lista, "DESCRICAO", "CODGRUPO"};
inline constexpr TipoAlteracaoLote kLoteCfopEntrada{"CFOP ENTRADA", EditorLote::Lista, "CFOP", "CODCFOPENTRADA"};
inline constexpr TipoAlteracaoLote kLoteCstEntrada{"CST ENTRADA", EditorLote::Lista, "CST", "CODCSTENTRADA"};
inline constexpr TipoAlteracaoLote kLoteCfopSaida{"CFOP SAÍDA", EditorLote::Lista, "CFOP", "CODCFOPSAIDA"};
inline constexpr TipoAlteracaoLote kLoteCstSaida{"CST SAÍDA", EditorLote::Lista, "CST", "CODCSTSAIDA"};
inline constexpr TipoAlteracaoLote kLoteCsosnSaida{"CSOSN SAÍDA", EditorLote::Lista, "CSOSN", "CODCSOSN"};
inline constexpr TipoAlteracaoLote kLoteTipoProduto{"TIPO PRODUTO", EditorLote::Lista, "TIPO", "TIPO"};
inline constexpr TipoAlteracaoLote kLoteUnidadeEntrada{"UNIDADE ENTRADA", EditorLote::Lista, "UNIDADE",
                                                       "CODUNIDADEENTRADA"};
inline constexpr TipoAlteracaoLote kLoteUnidadeSaida{"UNIDADE SAÍDA", EditorLote::Lista, "UNIDADE", "CODUNIDADESAIDA"};
inline constexpr TipoAlteracaoLote kLoteMarca{"MARCA", EditorLote::Lista, "DESCRICAO", "CODMARCA"};

// The row's tags joined with the chosen ones, each name once, in the order first met.
std::string MesclaTags(std::string_view tags, std::string_view escolhidas);
// The row's tags without any of the chosen ones.
std::string RemoveTags(std::string_view tags, std::string_view escolhidas);

// The kind's fields of the row being edited take the value (tags merged with the row's).
// False when the kind writes no field of its own.
bool AplicaTipo(qv::data::DataSet& linha, const TipoAlteracaoLote& tipo, const qv::data::Variant& valor);

// A PIS or COFINS CST typed in the row takes its pair (entry or exit) along. True when `campo` is
// one of the exit pair, whose nature of revenue the window checks next.
bool EspelhaPisCofins(qv::data::DataSet& linha, std::string_view campo);

// The CST text of an exit PIS/COFINS CST key, when the list knows the key.
std::optional<std::string> TextoCstPisCofins(const qv::data::DataSet& cstSaida, const qv::data::Variant& chave);
// True when some nature of revenue belongs to the CST text.
bool ExisteNaturezaDoCst(const qv::data::DataSet& naturezas, const std::string& cst);

// A grid column over a key of a list: shows the list's `coluna` for the key and picks from the
// list. Without a list the column holds "S"/"N", shown as they are or, `porExtenso`, as
// "Sim"/"Não"; without `coluna` it is a mark shown as a check box.
class DelegadoListaLote : public QStyledItemDelegate {
 public:
  DelegadoListaLote(const qv::core::gui::DataSetTableModel* modelo, const qv::data::DataSet* lista,
                    const char* coluna, QObject* parent, std::function<void()> mudou = {}, bool porExtenso = false);

  void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override;
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override;
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;
  // Which of the list's rows the editor offers for the cell (all without one).
  using FiltroEditor = std::function<bool(const qv::data::Registro&, const QModelIndex&)>;
  void SetFiltroEditor(FiltroEditor f) { filtro_ = std::move(f); }

 private:
  qv::data::Variant Valor(const QModelIndex& indice) const;
  const QMap<qlonglong, QString>& Textos() const;

  const qv::core::gui::DataSetTableModel* modelo_;
  const qv::data::DataSet* lista_;
  const char* coluna_;
  std::function<void()> mudou_;
  bool porExtenso_;
  FiltroEditor filtro_;
  mutable QMap<qlonglong, QString> textos_;
  mutable int tamanho_ = -2;
};

// The "Tags" column: a token box over the tag register's names (asked for when the editor opens);
// the row keeps the tags joined by commas.
class DelegadoTagsLote : public QStyledItemDelegate {
 public:
  DelegadoTagsLote(std::function<QStringList()> tags, QObject* parent)
      : QStyledItemDelegate(parent), tags_(std::move(tags)) {}
  QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem&, const QModelIndex&) const override;
  void setEditorData(QWidget* editor, const QModelIndex& indice) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override;

 private:
  std::function<QStringList()> tags_;
};

// The NOME of every row of a tag list, in its order.
QStringList NomesTags(const qv::data::DataSet& tags);

}  // namespace qv::registers::lote
