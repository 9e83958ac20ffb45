#include "core/net/ControleServidorAntigo.h"

#include <nlohmann/json.hpp>

#include <charconv>

#include "platform/data/Utf8.h"

namespace qv::core {

namespace detail_servidorantigo {

using nlohmann::json;
using qv::data::Variant;

Variant ParaVariant(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return Variant::Null();
    case json::value_t::boolean: return Variant(v.get<bool>());
    case json::value_t::number_integer: return Variant(v.get<std::int64_t>());
    case json::value_t::number_unsigned: {
      const auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(INT64_MAX)) return Variant(static_cast<std::int64_t>(u));
      return Variant(std::to_string(u));
    }
    case json::value_t::number_float: return Variant(v.get<double>());
    case json::value_t::string: return Variant(v.get<std::string>());
    default: return Variant(v.dump());  // arrays and objects (json columns) as their text
  }
}

// The answer of a consulta read straight into its rows, without a JSON tree in between: an answer
// runs to tens of thousands of rows. Only the form the server writes is read here; anything else
// (a cell that is a list or an object, another key, malformed text, a number past 64 bits) makes
// it give up, and the general reading decides.
class LeitorResposta {
 public:
  explicit LeitorResposta(std::string_view t) : t_(t) {}

  bool Le(std::vector<RespostaSQL>& out) {
    if (!Simbolo('{') || !Chave("resultados") || !Simbolo('[')) return false;
    if (!Fecha(']')) {
      do {
        out.emplace_back();
        if (!Resultado(out.back())) return false;
      } while (Simbolo(','));
      if (!Simbolo(']')) return false;
    }
    if (!Simbolo('}')) return false;
    Espacos();
    return i_ == t_.size();
  }

 private:
  void Espacos() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
  }
  bool Simbolo(char c) {
    Espacos();
    if (i_ < t_.size() && t_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // An empty list or object: its closing symbol right away.
  bool Fecha(char c) {
    const std::size_t antes = i_;
    if (Simbolo(c)) return true;
    i_ = antes;
    return false;
  }
  bool Chave(std::string_view nome) {
    std::string lida;
    return Texto(lida) && lida == nome && Simbolo(':');
  }

  bool Resultado(RespostaSQL& r) {
    if (!Simbolo('{')) return false;
    if (Fecha('}')) return true;
    bool linhas = false, colunas = false;
    do {
      std::string chave;
      if (!Texto(chave) || !Simbolo(':')) return false;
      if (chave == "linhas" && !linhas) {
        linhas = true;
        if (!Linhas(r.linhas)) return false;
      } else if (chave == "colunas" && !colunas) {
        colunas = true;
        if (!Colunas(r.colunas)) return false;
      } else {
        return false;
      }
    } while (Simbolo(','));
    return Simbolo('}');
  }

  bool Linhas(std::vector<std::vector<Variant>>& linhas) {
    if (!Simbolo('[')) return false;
    if (Fecha(']')) return true;
    std::size_t largura = 0;
    do {
      if (!Simbolo('[')) return false;
      std::vector<Variant> linha;
      linha.reserve(largura);
      if (!Fecha(']')) {
        do {
          linha.emplace_back();
          if (!Valor(linha.back())) return false;
        } while (Simbolo(','));
        if (!Simbolo(']')) return false;
      }
      largura = linha.size();
      linhas.push_back(std::move(linha));
    } while (Simbolo(','));
    return Simbolo(']');
  }

  bool Colunas(std::vector<ColunaSQL>& colunas) {
    if (!Simbolo('[')) return false;
    if (Fecha(']')) return true;
    do {
      ColunaSQL c;
      Espacos();
      if (i_ < t_.size() && t_[i_] == '"') {
        if (!Texto(c.nome)) return false;
      } else {
        if (!Simbolo('{')) return false;
        if (!Fecha('}')) {
          bool nome = false, tipo = false;
          do {
            std::string chave;
            if (!Texto(chave) || !Simbolo(':')) return false;
            if (chave == "nome" && !nome) {
              nome = true;
              if (!Texto(c.nome)) return false;
            } else if (chave == "tipo" && !tipo) {
              tipo = true;
              if (!Texto(c.tipo)) return false;
            } else {
              return false;
            }
          } while (Simbolo(','));
          if (!Simbolo('}')) return false;
        }
      }
      colunas.push_back(std::move(c));
    } while (Simbolo(','));
    return Simbolo(']');
  }

  bool Valor(Variant& v) {
    Espacos();
    if (i_ >= t_.size()) return false;
    const char c = t_[i_];
    if (c == '"') {
      std::string s;
      if (!Texto(s)) return false;
      v = Variant(std::move(s));
      return true;
    }
    // By its first character: most cells are numbers, which no word comparison should precede.
    switch (c) {
      case 'n':
        if (!Palavra("null")) return false;
        v = Variant::Null();
        return true;
      case 't':
        if (!Palavra("true")) return false;
        v = Variant(true);
        return true;
      case 'f':
        if (!Palavra("false")) return false;
        v = Variant(false);
        return true;
      default: return Numero(v);
    }
  }

  bool Palavra(std::string_view p) {
    if (t_.compare(i_, p.size(), p) != 0) return false;
    i_ += p.size();
    return true;
  }

  // JSON's number grammar; an integer as int64 (text past its range, as the general reading does
  // with large unsigned values, is left to it), anything with a fraction or exponent as double.
  bool Numero(Variant& v) {
    const std::size_t inicio = i_;
    const auto digitos = [&] {
      const std::size_t antes = i_;
      while (i_ < t_.size() && t_[i_] >= '0' && t_[i_] <= '9') ++i_;
      return i_ > antes;
    };
    if (i_ < t_.size() && t_[i_] == '-') ++i_;
    if (i_ < t_.size() && t_[i_] == '0') {
      ++i_;
    } else if (!digitos()) {
      return false;
    }
    bool inteiro = true;
    if (i_ < t_.size() && t_[i_] == '.') {
      ++i_;
      inteiro = false;
      if (!digitos()) return false;
    }
    if (i_ < t_.size() && (t_[i_] == 'e' || t_[i_] == 'E')) {
      ++i_;
      inteiro = false;
      if (i_ < t_.size() && (t_[i_] == '+' || t_[i_] == '-')) ++i_;
      if (!digitos()) return false;
    }
    const char* a = t_.data() + inicio;
    const char* b = t_.data() + i_;
    if (inteiro) {
      std::int64_t n = 0;
      const auto r = std::from_chars(a, b, n);
      if (r.ec != std::errc() || r.ptr != b) return false;
      v = Variant(n);
    } else {
      double d = 0;
      const auto r = std::from_chars(a, b, d);
      if (r.ec != std::errc() || r.ptr != b) return false;
      v = Variant(d);
    }
    return true;
  }

  // A string with its escapes; the text must be valid UTF-8, as JSON requires.
  bool Texto(std::string& s) {
    if (!Simbolo('"')) return false;
    for (;;) {
      std::size_t j = i_;
      while (j < t_.size() && t_[j] != '"' && t_[j] != '\\' && static_cast<unsigned char>(t_[j]) >= 0x20 &&
             static_cast<unsigned char>(t_[j]) < 0x80)
        ++j;
      s.append(t_.data() + i_, j - i_);
      i_ = j;
      if (i_ >= t_.size()) return false;
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const std::size_t n = qv::data::utf8::ValidSequenceLength(t_, i_);
        if (n == 0) return false;
        s.append(t_.data() + i_, n);
        i_ += n;
        continue;
      }
      // A backslash.
      if (++i_ >= t_.size()) return false;
      switch (t_[i_++]) {
        case '"': s += '"'; break;
        case '\\': s += '\\'; break;
        case '/': s += '/'; break;
        case 'b': s += '\b'; break;
        case 'f': s += '\f'; break;
        case 'n': s += '\n'; break;
        case 'r': s += '\r'; break;
        case 't': s += '\t'; break;
        case 'u': {
          char32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            char32_t baixo = 0;
            if (!Palavra("\\u") || !Hex4(baixo) || baixo < 0xDC00 || baixo > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (baixo - 0xDC00);
          } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
            return false;
          }
          qv::data::utf8::Append(s, cp);
          break;
        }
        default: return false;
      }
    }
  }

  bool Hex4(char32_t& cp) {
    if (i_ + 4 > t_.size()) return false;
    for (int k = 0; k < 4; ++k) {
      const char h = t_[i_++];
      const int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
      if (d < 0) return false;
      cp = (cp << 4) | static_cast<char32_t>(d);
    }
    return true;
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

[[noreturn]] void Invalida(const std::string& porque) {
  throw ErroServidor(ErroServidor::Tipo::RespostaInvalida, "Resposta inválida do servidor: " + porque);
}

}  // namespace detail_servidorantigo

TRESTResponse TServicoServidorAntigo::consulta(const std::string& corpo) {
  // Selects change nothing, so a lost answer may be asked for again.
  return post("antigoservidor/consulta", corpo, {}, TRepeticao::Idempotente);
}

TRESTResponse TServicoServidorAntigo::executa(const std::string& corpo) {
  return post("antigoservidor/executa", corpo, {}, TRepeticao::SemEnvio);
}

std::string TControleServidorAntigo::CorpoConsulta(const std::vector<std::string>& sqls) {
  nlohmann::json comandos = nlohmann::json::array();
  for (const auto& s : sqls) comandos.push_back({{"sql", s}});
  // Invalid UTF-8 is replaced rather than thrown on, so a stray byte cannot abort a send.
  return nlohmann::json{{"comandos", std::move(comandos)}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TControleServidorAntigo::CorpoExecuta(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                                  std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  nlohmann::json lista = nlohmann::json::array();
  for (const auto& c : comandos) lista.push_back({{"sql", c.sql}, {"sigilo", c.sigilo}});
  nlohmann::json corpo{{"empresa", empresa}, {"maquina", maquina}, {"usuario", usuario}, {"modulo", modulo},
                       {"comandos", std::move(lista)}};
  return corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void TControleServidorAntigo::VerificaResposta(const TRESTResponse& r) {
  using Tipo = ErroServidor::Tipo;
  // The transport library's own text went to the log with the request; a user reads Portuguese.
  if (r.ResponseCode == 0) {
    const bool inacessivel = r.Falha == qv::platform::HttpFailure::Unreachable;
    throw ErroServidor(inacessivel ? Tipo::Inacessivel : Tipo::Transporte, "Servidor Inoperante!");
  }
  if (r.Sucesso()) return;
  std::string texto = r.ResponseCode >= 500 ? "Servidor Inoperante!"
                                            : "O servidor recusou o pedido (HTTP " + std::to_string(r.ResponseCode) + ").";
  std::string sqlstate;
  int indice = -1;
  const auto j = nlohmann::json::parse(r.BodyAsString, nullptr, false);
  if (j.is_object()) {
    if (j.contains("erro") && j["erro"].is_string()) texto = j["erro"].get<std::string>();
    if (j.contains("sqlstate") && j["sqlstate"].is_string()) sqlstate = j["sqlstate"].get<std::string>();
    if (j.contains("indice") && j["indice"].is_number_integer()) indice = j["indice"].get<int>();
  }
  throw ErroServidor(Tipo::Servidor, texto, r.ResponseCode, sqlstate, indice);
}

std::vector<RespostaSQL> TControleServidorAntigo::LeResposta(const std::string& corpo, std::size_t esperadas) {
  using detail_servidorantigo::Invalida;
  {
    std::vector<RespostaSQL> out;
    if (detail_servidorantigo::LeitorResposta(corpo).Le(out)) {
      if (out.size() != esperadas)
        Invalida(std::to_string(out.size()) + " resultados para " + std::to_string(esperadas) + " comandos");
      return out;
    }
  }
  const auto j = nlohmann::json::parse(corpo, nullptr, false);
  if (j.is_discarded() || !j.is_object()) Invalida("não é um objeto JSON");
  const auto it = j.find("resultados");
  if (it == j.end() || !it->is_array()) Invalida("sem \"resultados\"");
  if (it->size() != esperadas)
    Invalida(std::to_string(it->size()) + " resultados para " + std::to_string(esperadas) + " comandos");
  std::vector<RespostaSQL> out;
  out.reserve(esperadas);
  for (const auto& r : *it) {
    if (!r.is_object()) Invalida("resultado não é um objeto");
    RespostaSQL resp;
    const auto colunas = r.find("colunas");
    if (colunas != r.end()) {
      if (!colunas->is_array()) Invalida("\"colunas\" não é uma lista");
      for (const auto& c : *colunas) {
        if (c.is_object()) {
          resp.colunas.push_back({c.value("nome", std::string{}), c.value("tipo", std::string{})});
        } else if (c.is_string()) {
          resp.colunas.push_back({c.get<std::string>(), {}});
        } else {
          Invalida("coluna sem nome");
        }
      }
    }
    const auto linhas = r.find("linhas");
    if (linhas != r.end()) {
      if (!linhas->is_array()) Invalida("\"linhas\" não é uma lista");
      for (const auto& l : *linhas) {
        if (!l.is_array()) Invalida("linha não é uma lista");
        std::vector<qv::data::Variant> valores;
        valores.reserve(l.size());
        for (const auto& v : l) valores.push_back(detail_servidorantigo::ParaVariant(v));
        resp.linhas.push_back(std::move(valores));
      }
    }
    out.push_back(std::move(resp));
  }
  return out;
}

std::vector<RespostaSQL> TControleServidorAntigo::consulta(const std::vector<std::string>& sqls) {
  if (sqls.empty()) return {};
  const TRESTResponse r = Servico().consulta(CorpoConsulta(sqls));
  VerificaResposta(r);
  return LeResposta(r.BodyAsString, sqls.size());
}

void TControleServidorAntigo::executa(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                      std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  if (comandos.empty()) return;
  const TRESTResponse r = Servico().executa(CorpoExecuta(comandos, empresa, maquina, usuario, modulo));
  VerificaResposta(r);
  const auto j = nlohmann::json::parse(r.BodyAsString, nullptr, false);
  if (!j.is_object() || !j.contains("ok") || j["ok"] != true) detail_servidorantigo::Invalida("gravação não confirmada");
}

}  // namespace qv::core
