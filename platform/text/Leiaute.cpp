#include "platform/text/Leiaute.h"

#include <algorithm>

namespace qv::text::leiaute {

namespace {

// A field's size counts characters: each is one byte once the line is written in Latin-1.
int Caracteres(std::string_view v) {
  int n = 0;
  for (unsigned char c : v)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

bool Digitos(std::string_view v) {
  return !v.empty() && std::all_of(v.begin(), v.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The guide's number: digits, a comma and at most `decimais` digits after it.
bool NumeroEfd(std::string_view v, int decimais) {
  if (!v.empty() && v.front() == '-') v.remove_prefix(1);
  const std::size_t virgula = v.find(',');
  if (virgula == std::string_view::npos) return Digitos(v);
  const std::string_view fracao = v.substr(virgula + 1);
  return Digitos(v.substr(0, virgula)) && Digitos(fracao) && static_cast<int>(fracao.size()) <= decimais;
}

std::string Aspas(std::string_view v) { return "\"" + std::string(v) + "\""; }

[[noreturn]] void Recusa(const Leiaute& l, const std::string& registro, const Campo* campo, std::size_t posicao,
                         const std::string& porque) {
  std::string onde = "o registro " + registro;
  if (campo) onde += ", campo " + std::to_string(posicao) + " (" + campo->nome + "),";
  throw ELeiauteErro(onde + " " + porque + " no leiaute " + l.nome + ".");
}

// Whether the value fits, without a word said: the writers' path for every field, Desacordo's words
// only for one that does not. A number's characters are its bytes; a text whose bytes fit its size fits
// it, and one whose bytes do not is counted by its characters.
bool Cabe(const Campo& c, std::string_view v, Forma forma) {
  if (v.empty()) return !c.obrigatorio;
  const auto n = static_cast<std::size_t>(c.tamanho);
  const bool exato = c.exato && forma == Forma::Delimitada;
  if (c.tipo == 'N') {
    if (c.tamanho > 0 && (exato ? v.size() != n : v.size() > n)) return false;
    if (forma == Forma::Posicional ? !Digitos(v) : !NumeroEfd(v, c.decimais)) return false;
  } else {
    if (c.tamanho > 0 && (exato ? v.size() != n : v.size() > n)) return Desacordo(c, v, forma).empty();
    if (forma == Forma::Posicional)
      for (unsigned char ch : v)
        if (ch < 0x20 || ch > 0x7E) return false;
  }
  return c.dominio.empty() || std::find(c.dominio.begin(), c.dominio.end(), v) != c.dominio.end();
}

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
  if (v.empty()) return c.obrigatorio ? "está vazio, e o campo é obrigatório" : std::string();
  const int n = Caracteres(v);
  if (c.tamanho > 0 && (forma == Forma::Posicional || !c.exato) && n > c.tamanho)
    return "tem " + Aspas(v) + ", de " + std::to_string(n) + " caracteres, e o campo leva até " +
           std::to_string(c.tamanho);
  if (c.tamanho > 0 && c.exato && forma == Forma::Delimitada && n != c.tamanho)
    return "tem " + Aspas(v) + ", de " + std::to_string(n) + " caracteres, e o campo leva exatamente " +
           std::to_string(c.tamanho);
  if (c.tipo == 'N') {
    if (forma == Forma::Posicional ? !Digitos(v) : !NumeroEfd(v, c.decimais))
      return "tem " + Aspas(v) + ", e o campo é numérico" +
             (forma == Forma::Delimitada
                  ? (c.decimais > 0 ? " com até " + std::to_string(c.decimais) + " decimais" : std::string(" sem decimais"))
                  : std::string(" (só dígitos)"));
  } else if (forma == Forma::Posicional) {
    for (unsigned char ch : v)
      if (ch < 0x20 || ch > 0x7E) return "tem " + Aspas(v) + ", com um caractere fora do ASCII que o arquivo aceita";
  }
  if (!c.dominio.empty() && std::find(c.dominio.begin(), c.dominio.end(), v) == c.dominio.end()) {
    std::string lista;
    for (const auto& d : c.dominio) lista += (lista.empty() ? "" : ", ") + d;
    return "tem " + Aspas(v) + ", que não é um dos valores do campo (" + lista + ")";
  }
  return {};
}

void ConfereRegistro(const Leiaute& l, const std::vector<std::string>& campos) {
  if (campos.empty()) throw ELeiauteErro("um registro sem código no leiaute " + l.nome + ".");
  const Registro& r = l.Do(campos[0]);
  if (campos.size() != r.campos.size() + 1)
    Recusa(l, r.codigo, nullptr, 0,
           "tem " + std::to_string(campos.size() - 1) + " campos, e o leiaute lhe dá " + std::to_string(r.campos.size()));
  for (std::size_t i = 0; i < r.campos.size(); ++i)
    if (!Cabe(r.campos[i], campos[i + 1], Forma::Delimitada))
      Recusa(l, r.codigo, &r.campos[i], i + 2, Desacordo(r.campos[i], campos[i + 1], Forma::Delimitada));
}

std::string LinhaPosicional(const Leiaute& l, const std::vector<std::string>& valores) {
  if (valores.empty()) throw ELeiauteErro("um registro sem tipo no leiaute " + l.nome + ".");
  const Registro& r = l.Do(valores[0]);
  if (valores.size() != r.campos.size())
    Recusa(l, r.codigo, nullptr, 0,
           "tem " + std::to_string(valores.size()) + " campos, e o leiaute lhe dá " + std::to_string(r.campos.size()));
  std::string linha;
  linha.reserve(static_cast<std::size_t>(l.largura));
  for (std::size_t i = 0; i < r.campos.size(); ++i) {
    const Campo& c = r.campos[i];
    const std::string& v = valores[i];
    if (!Cabe(c, v, Forma::Posicional)) Recusa(l, r.codigo, &c, i + 1, Desacordo(c, v, Forma::Posicional));
    // Known to fit and of one byte a character (printable ASCII, or digits): filled by its bytes.
    const std::size_t falta = static_cast<std::size_t>(c.tamanho) - v.size();
    if (c.tipo == 'N') linha.append(falta, '0').append(v);
    else linha.append(v).append(falta, ' ');
  }
  return linha;
}

std::vector<std::string> CamposDaLinha(const Leiaute& l, std::string_view linha) {
  std::vector<std::string> campos;
  if (l.forma == Forma::Delimitada) {
    if (linha.size() < 2 || linha.front() != '|' || linha.back() != '|') return campos;
    for (std::size_t p = 1; p < linha.size();) {
      const std::size_t q = linha.find('|', p);
      campos.emplace_back(linha.substr(p, q - p));
      p = q + 1;
    }
    if (!l.registros.count(campos[0])) campos.clear();
    return campos;
  }
  if (static_cast<int>(linha.size()) != l.largura) return campos;
  const auto it = l.registros.find(std::string(linha.substr(0, 2)));
  if (it == l.registros.end()) return campos;
  std::size_t p = 0;
  for (const Campo& f : it->second.campos) {
    std::string v(linha.substr(p, static_cast<std::size_t>(f.tamanho)));
    p += static_cast<std::size_t>(f.tamanho);
    // A fixed field is read without its filling: the blanks after a text, the whole of a blank one.
    if (f.tipo == 'C') v.erase(v.find_last_not_of(' ') + 1);
    campos.push_back(std::move(v));
  }
  return campos;
}

std::size_t Posicao(const Leiaute& l, const Registro& r, std::string_view campo) {
  for (std::size_t i = 0; i < r.campos.size(); ++i)
    if (r.campos[i].nome == campo) return l.forma == Forma::Delimitada ? i + 1 : i;
  throw ELeiauteErro("o registro " + r.codigo + " não tem o campo " + std::string(campo));
}

Conferencia ConfereArquivo(const Leiaute& l, std::string_view arquivo) {
  Conferencia c;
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
      std::fill(ultimoNoNivel.begin() + r.nivel + 1, ultimoNoNivel.end(), std::string());
    }
    c.registros.push_back(std::move(campos));
  }
  return c;
}

}  // namespace qv::text::leiaute
