/*
 * Checks records against a layout's tables, both before they are written and after they are read
 * back. ConfereRegistro and LinhaPosicional look the register up with Do, compare the number of
 * values, then adjust and test each one, raising ELeiauteErro at the first misfit. ConfereArquivo
 * cuts a written file into lines, has CamposDaLinha split them, and gathers its findings in a
 * Conferencia instead of raising. Both paths take their verdict from Confere, and Desacordo puts
 * it into words, so a misfit reads the same whichever side met it.
 */
#include "platform/text/Leiaute.h"

#include <algorithm>

namespace qv::text::leiaute {

namespace {

std::string Aspas(std::string_view v) { return "\"" + std::string(v) + "\""; }

// The posicao is read only when there is a campo; a null campo makes the message speak of the
// whole register. An empty required field gives "o registro C190, campo 2 (CST_ICMS), está vazio,
// e o campo é obrigatório no leiaute da EFD ICMS/IPI."
[[noreturn]] void Recusa(const Leiaute& l, const std::string& registro, const Campo* campo, std::size_t posicao,
                         const std::string& porque) {
  std::string onde = "o registro " + registro;
  if (campo) onde += ", campo " + std::to_string(posicao) + " (" + campo->nome + "),";
  throw ELeiauteErro(onde + " " + porque + " no leiaute " + l.nome + ".");
}

// Whether the value fits, without a word said: the writers' path for every field, Desacordo's words
// only for one that does not.
bool Cabe(const Campo& c, std::string_view v, Forma forma) { return Confere(c, v, forma) == Encaixe::Cabe; }

}  // namespace

const Registro& Leiaute::Do(std::string_view codigo) const {
  const auto r = registros.find(std::string(codigo));
  if (r == registros.end())
    throw ELeiauteErro("o registro " + Aspas(codigo) + " não está no leiaute " + nome +
                       ", que o programa não tem para escrevê-lo.");
  return r->second;
}

const std::vector<const Leiaute*>& Todos() {
  static const std::vector<const Leiaute*> todos = {&EfdIcmsIpi(), &EfdContribuicoes(), &Sintegra()};
  return todos;
}

std::string Desacordo(const Campo& c, std::string_view v, Forma forma) {
  const auto caracteres = [&] { return "tem " + Aspas(v) + ", de " + std::to_string(Caracteres(v)) + " caracteres"; };
  switch (Confere(c, v, forma)) {
    case Encaixe::Cabe: return {};
    case Encaixe::Vazio: return "está vazio, e o campo é obrigatório";
    case Encaixe::Largo: return caracteres() + ", e o campo leva até " + std::to_string(c.tamanho);
    case Encaixe::ForaDoTamanho: return caracteres() + ", e o campo leva exatamente " + std::to_string(c.tamanho);
    case Encaixe::NaoNumerico:
      return "tem " + Aspas(v) + ", e o campo é numérico" +
             (forma == Forma::Delimitada
                  ? (c.decimais > 0 ? " com até " + std::to_string(c.decimais) + " decimais" : std::string(" sem decimais"))
                  : std::string(" (só dígitos)"));
    case Encaixe::ForaDoAscii: return "tem " + Aspas(v) + ", com um caractere fora do ASCII que o arquivo aceita";
    case Encaixe::ForaDoDominio: {
      std::string lista;
      for (const std::string_view d : c.dominio) lista += (lista.empty() ? "" : ", ") + std::string(d);
      return "tem " + Aspas(v) + ", que não é um dos valores do campo (" + lista + ")";
    }
  }
  return {};
}

const Registro& ConfereRegistro(const Leiaute& l, const std::vector<std::string>& campos) {
  if (campos.empty()) throw ELeiauteErro("um registro sem código no leiaute " + l.nome + ".");
  const Registro& r = l.Do(campos[0]);
  // The count is checked before the loop, which reads campos[i + 1] with no bound of its own. C190
  // has 11 fields in its table, so its record needs 12 entries, REG included.
  if (campos.size() != r.campos.size() + 1)
    Recusa(l, r.codigo, nullptr, 0,
           "tem " + std::to_string(campos.size() - 1) + " campos, e o leiaute lhe dá " + std::to_string(r.campos.size()));
  for (std::size_t i = 0; i < r.campos.size(); ++i) {
    const Campo& c = r.campos[i];
    const std::string_view v = Ajustado(c, campos[i + 1], Forma::Delimitada);
    // The number in the message counts REG as 1, so the first field of the table is campo 2.
    if (!Cabe(c, v, Forma::Delimitada)) Recusa(l, r.codigo, &c, i + 2, Desacordo(c, v, Forma::Delimitada));
  }
  return r;
}

std::string LinhaPosicional(const Leiaute& l, const std::vector<std::string>& valores) {
  if (valores.empty()) throw ELeiauteErro("um registro sem tipo no leiaute " + l.nome + ".");
  const Registro& r = l.Do(valores[0]);
  // The type is itself the first field of a fixed-width table, so the two sizes must be equal,
  // without the extra one for REG.
  if (valores.size() != r.campos.size())
    Recusa(l, r.codigo, nullptr, 0,
           "tem " + std::to_string(valores.size()) + " campos, e o leiaute lhe dá " + std::to_string(r.campos.size()));
  std::string linha;
  linha.reserve(static_cast<std::size_t>(l.largura));
  for (std::size_t i = 0; i < r.campos.size(); ++i) {
    const Campo& c = r.campos[i];
    const std::string_view v = Ajustado(c, valores[i], Forma::Posicional);
    if (!Cabe(c, v, Forma::Posicional)) Recusa(l, r.codigo, &c, i + 1, Desacordo(c, v, Forma::Posicional));
    Preenche(linha, c, v);
  }
  return linha;
}

std::vector<std::string> CamposDaLinha(const Leiaute& l, std::string_view linha) {
  std::vector<std::string> campos;
  if (l.forma == Forma::Delimitada) {
    // The minimum of two characters makes the loop run at least once, so campos[0] exists below,
    // and the closing bar makes each find succeed. "|C190|000|" gives "C190" and "000"; "||" gives
    // one empty code.
    if (linha.size() < 2 || linha.front() != '|' || linha.back() != '|') return campos;
    for (std::size_t p = 1; p < linha.size();) {
      const std::size_t q = linha.find('|', p);
      campos.emplace_back(linha.substr(p, q - p));
      p = q + 1;
    }
    if (!l.registros.count(campos[0])) campos.clear();
    return campos;
  }
  // The widths of a register must add up to largura: the loop below steps by tamanho with no other
  // bound, so a larger sum would run off the line and a smaller one would leave columns unread.
  if (static_cast<int>(linha.size()) != l.largura) return campos;
  const auto it = l.registros.find(std::string(linha.substr(0, 2)));
  if (it == l.registros.end()) return campos;
  std::size_t p = 0;
  for (const Campo& f : it->second.campos) {
    // A fixed field is read without its filling: the blanks after a text, the whole of a blank one.
    campos.emplace_back(SemEnchimento(f, linha.substr(p, static_cast<std::size_t>(f.tamanho))));
    p += static_cast<std::size_t>(f.tamanho);
  }
  return campos;
}

// A delimited table leaves REG out, so CST_ICMS, the first field of C190, is at 1, while the TIPO
// of a fixed-width register is at 0.
std::size_t Posicao(const Leiaute& l, const Registro& r, std::string_view campo) {
  for (std::size_t i = 0; i < r.campos.size(); ++i)
    if (r.campos[i].nome == campo) return l.forma == Forma::Delimitada ? i + 1 : i;
  throw ELeiauteErro("o registro " + r.codigo + " não tem o campo " + std::string(campo));
}

Conferencia ConfereArquivo(const Leiaute& l, std::string_view arquivo) {
  Conferencia c;
  // One slot for each level from 0 to 7, with the last register seen there. A table's nivel is
  // used as the index unchecked, so it must stay in that range.
  std::vector<std::string> ultimoNoNivel(8);
  const auto achado = [&](const std::string& texto) {
    c.achados.push_back("linha " + std::to_string(c.linhas) + ": " + texto);
  };
  for (std::size_t i = 0; i < arquivo.size();) {
    const std::size_t fim = arquivo.find("\r\n", i);
    const std::string_view linha = arquivo.substr(i, fim == std::string_view::npos ? std::string_view::npos : fim - i);
    ++c.linhas;
    if (fim == std::string_view::npos) achado("sem CR LF ao fim");
    i = fim == std::string_view::npos ? arquivo.size() : fim + 2;
    if (l.forma == Forma::Delimitada && (linha.size() < 2 || linha.front() != '|' || linha.back() != '|')) {
      achado("não começa e termina por \"|\"");
      continue;
    }
    if (l.forma == Forma::Posicional && static_cast<int>(linha.size()) != l.largura) {
      achado("tem " + std::to_string(linha.size()) + " colunas, e o leiaute " + std::to_string(l.largura));
      continue;
    }
    std::vector<std::string> campos = CamposDaLinha(l, linha);
    if (campos.empty()) {
      const std::string_view reg = l.forma == Forma::Posicional ? linha.substr(0, 2) : linha.substr(1, linha.find('|', 1) - 1);
      achado("o registro \"" + std::string(reg) + "\" não está no leiaute " + l.nome);
      continue;
    }
    const Registro& r = l.registros.at(campos[0]);
    ++c.porRegistro[r.codigo];
    if (l.forma == Forma::Posicional) {
      for (std::size_t k = 0; k < r.campos.size(); ++k, ++c.campos)
        if (std::string porque = Desacordo(r.campos[k], campos[k], Forma::Posicional); !porque.empty())
          achado("o registro " + r.codigo + ", campo " + r.campos[k].nome + ", " + porque);
    } else {
      // A wrong count is noted, but the fields that both sides have are still compared and the
      // record is still kept, so an entry of registros may be shorter or longer than its table.
      if (campos.size() != r.campos.size() + 1)
        achado("o registro " + r.codigo + " tem " + std::to_string(campos.size() - 1) + " campos, e o leiaute " +
               std::to_string(r.campos.size()));
      for (std::size_t k = 0; k < r.campos.size() && k + 1 < campos.size(); ++k, ++c.campos)
        if (std::string porque = Desacordo(r.campos[k], campos[k + 1], Forma::Delimitada); !porque.empty())
          achado("o registro " + r.codigo + ", campo " + r.campos[k].nome + ", " + porque);
      // A register hangs from the last register of the level above it.
      if (r.nivel >= 2) {
        const std::string& pai = ultimoNoNivel[static_cast<std::size_t>(r.nivel - 1)];
        if (std::find(r.pais.begin(), r.pais.end(), pai) == r.pais.end())
          achado("o registro " + r.codigo + " vem depois de " + (pai.empty() ? std::string("nenhum") : pai) +
                 ", e não de um registro pai do leiaute");
      }
      ultimoNoNivel[static_cast<std::size_t>(r.nivel)] = r.codigo;
      // Forgetting the deeper levels keeps a register from hanging under a child of an earlier
      // record: after C100, C195 and a new C100, a C197 finds level 3 empty and is reported.
      std::fill(ultimoNoNivel.begin() + r.nivel + 1, ultimoNoNivel.end(), std::string());
    }
    c.registros.push_back(std::move(campos));
  }
  return c;
}

}  // namespace qv::text::leiaute
