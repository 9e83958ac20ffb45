// A declarative report window's filters as its definitions read them: each value asked by the filter's name.
// The definitions read them while the window runs them, so these stand below both.
#include "reports/framework/Form_Rel_Declarativo.h"

#include <stdexcept>

#include "reports/framework/FiltrosRelatorio.h"

namespace qv::reports {

using qv::data::Variant;

// The accessors below all come through here, so a name missing from the map raises
// std::logic_error with that name at the end of the text, instead of giving them a null filter. It
// is a mistake in the report's definition, not in what the user typed. Using find keeps the lookup
// from adding an entry.
TFiltroRelatorio* TForm_Rel_Declarativo::Filtro(const std::string& nome) const {
  auto it = filtros_.find(nome);
  if (it == filtros_.end()) throw std::logic_error("filtro desconhecido no relatório: " + nome);
  return it->second;
}

bool TForm_Rel_Declarativo::Marcado(const std::string& f) const { return Filtro(f)->Marcado(); }
// The flag picks the end of the range: false reads the start, true the end. Inicio and Fim follow
// the same convention, but return a Variant from Momento instead of a QDate.
QDate TForm_Rel_Declarativo::DataInicio(const std::string& f) const { return Filtro(f)->Data(false); }
QDate TForm_Rel_Declarativo::DataFim(const std::string& f) const { return Filtro(f)->Data(true); }
Variant TForm_Rel_Declarativo::Inicio(const std::string& f) const { return Filtro(f)->Momento(false); }
Variant TForm_Rel_Declarativo::Fim(const std::string& f) const { return Filtro(f)->Momento(true); }
qint64 TForm_Rel_Declarativo::Chave(const std::string& f) const { return Filtro(f)->Chave(); }
std::string TForm_Rel_Declarativo::Codigo(const std::string& f) const { return Filtro(f)->Codigo(); }
std::string TForm_Rel_Declarativo::Nome(const std::string& f) const { return Filtro(f)->Nome(); }
int TForm_Rel_Declarativo::Inteiro(const std::string& f) const { return Filtro(f)->Inteiro(); }
int TForm_Rel_Declarativo::Indice(const std::string& f) const { return Filtro(f)->Indice(); }
Variant TForm_Rel_Declarativo::ValorItem(const std::string& f) const { return Filtro(f)->Valor(); }
std::string TForm_Rel_Declarativo::TextoFiltro(const std::string& f) const { return Filtro(f)->Texto(); }
// The list counterpart of Marcado, which gives a single yes or no.
std::vector<Variant> TForm_Rel_Declarativo::Marcados(const std::string& f) const { return Filtro(f)->Marcados(); }

}  // namespace qv::reports
