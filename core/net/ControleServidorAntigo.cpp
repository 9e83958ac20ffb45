#include "core/net/ControleServidorAntigo.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <functional>
#include <cstdio>
#include <optional>
#include <random>

#include "core/net/FormasChave.h"
#include "platform/data/Utf8.h"
#include "platform/text/Inteiro.h"
#include "platform/text/JsonExterno.h"

namespace qv::core {

namespace detail_servidorantigo {

// A save's identity: 128 random bits in hex, drawn by the workstation for each save and sent again
// with its copies.
std::string NovoPedido() {
  std::random_device fonte;
  char texto[33];
  std::snprintf(texto, sizeof texto, "%08x%08x%08x%08x", fonte(), fonte(), fonte(), fonte());
  return texto;
}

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

  // For a reader of an answer still arriving: the text so far (the same bytes, more of them), where
  // it stands in it, and whether the last attempt failed only for the text's end.
  void Recebido(std::string_view t) { t_ = t; }
  std::size_t Posicao() const { return i_; }
  void Posicao(std::size_t i) {
    i_ = i;
    falta_ = false;
  }
  bool Faltou() const { return falta_; }
  // One row, "[v, ...]".
  bool Linha(std::vector<Variant>& linha) {
    if (!Simbolo('[')) return false;
    if (Fecha(']')) return true;
    do {
      linha.emplace_back();
      if (!Valor(linha.back())) return false;
    } while (Simbolo(','));
    return Simbolo(']');
  }
  bool Inicio() { return Simbolo('{') && Chave("resultados") && Simbolo('['); }

  bool Le(std::vector<RespostaSQL>& out, std::vector<std::int64_t>* afetadas = nullptr) {
    if (!Inicio()) return false;
    if (!Fecha(']')) {
      do {
        out.emplace_back();
        if (!Resultado(out.back())) return false;
      } while (Simbolo(','));
      if (!Simbolo(']')) return false;
    }
    // A chain's answer: the affected rows of each statement after the results.
    if (afetadas) {
      if (!Simbolo(',') || !Chave("afetadas") || !Simbolo('[')) return false;
      if (!Fecha(']')) {
        do {
          Variant n;
          if (!Numero(n) || n.Type() != qv::data::VarType::Int) return false;
          afetadas->push_back(n.AsInt64());
        } while (Simbolo(','));
        if (!Simbolo(']')) return false;
      }
    }
    if (!Simbolo('}')) return false;
    Espacos();
    return i_ == t_.size();
  }

  // The pieces of the grammar, for the reader of an answer still arriving.
  void Espacos() {
    while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    if (i_ >= t_.size()) falta_ = true;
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
      std::vector<Variant> linha;
      linha.reserve(largura);
      if (!Linha(linha)) return false;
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
    if (i_ + p.size() > t_.size()) falta_ = true;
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
      if (i_ >= t_.size()) falta_ = true;  // the number may go on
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
      if (i_ >= t_.size()) {
        falta_ = true;
        return false;
      }
      const auto c = static_cast<unsigned char>(t_[i_]);
      if (c == '"') {
        ++i_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const std::size_t n = qv::data::utf8::ValidSequenceLength(t_, i_);
        if (n == 0) {
          if (i_ + 4 > t_.size()) falta_ = true;  // a character cut by the end of what came
          return false;
        }
        s.append(t_.data() + i_, n);
        i_ += n;
        continue;
      }
      // A backslash.
      if (++i_ >= t_.size()) {
        falta_ = true;
        return false;
      }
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
    if (i_ + 4 > t_.size()) {
      falta_ = true;
      return false;
    }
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
  bool falta_ = false;
};

// A failure met after the answer began comes at its end, after the rows sent before it: the answer
// is that failure, as if it had come alone with its status.
[[noreturn]] void LancaFalha(const nlohmann::json& j) {
  const long status = j.contains("status") ? qv::text::InteiroJson<long>(j["status"]).value_or(500) : 500;
  TRESTResponse falha;
  falha.ResponseCode = status >= 400 ? status : 500;
  falha.BodyAsString = nlohmann::json{{"erro", j["erro"]}, {"sqlstate", j.value("sqlstate", nlohmann::json())},
                                      {"indice", j.value("indice", nlohmann::json())},
                                      {"proprio", j.value("proprio", nlohmann::json())}}
                           .dump();
  TControleServidorAntigo::VerificaResposta(falha);
  throw ErroServidor(ErroServidor::Tipo::Servidor, "Servidor Inoperante!", falha.ResponseCode);
}

// The answer of a consulta read while it arrives: each piece goes as far as whole rows reach, so
// the rows are read while the server still sends the rest (and PostgreSQL still yields it). The
// grammar is LeitorResposta's, a step at a time; a step the text ends inside of is taken again with
// more text. Whatever it cannot read (another form, or a failure in the answer's last members) is
// left to the reading of the whole body at the end.
class LeitorIncremental {
 public:
  // Each row is made room for `larguraMinima` values at least: the width of the dataset it will be
  // poured into, whose fields past the answer's columns (calculated ones) would otherwise move every
  // row to a larger block, one allocation and one free per row of the answer.
  // `prepara` takes each row of answer `alvo` once it is read.
  explicit LeitorIncremental(std::size_t larguraMinima = 0, const PreparaLinha* prepara = nullptr,
                             std::size_t alvo = 0)
      : larguraMinima_(larguraMinima), prepara_(prepara), alvo_(alvo) {}
  // A piece at `offset` of the body; offset 0 starts another body (a call sent again). True while
  // the reader takes the answer: the piece need not be kept anywhere else.
  bool Recebe(std::string_view piece, std::size_t offset) {
    if (offset == 0 && recebido_ > 0 && prepara_ && *prepara_) {
      // Rows handed over from the body before are taken back: an empty row tells it.
      std::vector<Variant> nenhuma;
      (*prepara_)(nenhuma);
    }
    if (offset == 0) *this = LeitorIncremental{larguraMinima_, prepara_, alvo_};
    if (offset != recebido_) desiste_ = true;
    recebido_ = offset + piece.size();
    if (desiste_) return false;
    tomou_ = true;
    if (estado_ == Estado::Cauda) {
      cauda_.append(piece);
      return true;
    }
    texto_.append(piece);
    // A step that lacked text (a long value still arriving) reads its token again from the start: tried
    // again once the unread text has doubled, the work stays linear in the answer's size however small its
    // pieces come.
    if (texto_.size() >= retomar_) Avanca();
    return !desiste_ || !tomou_;
  }
  // Pieces were taken here and not kept in the response's body.
  bool Tomou() const { return tomou_; }
  // The answers when the whole answer was read here and ended as the server's form does; nullopt
  // otherwise, when the body decides. An answer ending in a failure's members raises that failure.
  std::optional<std::vector<RespostaSQL>> Resultado() {
    if (!desiste_ && estado_ != Estado::Cauda && estado_ != Estado::Fim) Avanca();
    if (desiste_) return std::nullopt;
    if (estado_ == Estado::Cauda) {
      const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>("{" + cauda_);
      if (!j.is_object() || !j.contains("erro")) return std::nullopt;
      LancaFalha(j);
    }
    if (estado_ != Estado::Fim) return std::nullopt;
    l_.Recebido(texto_);
    l_.Espacos();
    if (l_.Posicao() != texto_.size()) return std::nullopt;
    return std::move(out_);
  }

 private:
  enum class Estado { Inicio, Resultado, Chave, Linha, AposLinha, AposMembro, AposResultado, Final, Cauda, Fim };

  void Avanca() {
    l_.Recebido(texto_);
    while (estado_ != Estado::Fim && estado_ != Estado::Cauda && !desiste_) {
      const std::size_t antes = l_.Posicao();
      l_.Posicao(antes);
      if (Passo()) continue;
      if (!l_.Faltou()) desiste_ = true;
      l_.Posicao(antes);
      break;
    }
    // What was read goes: the text kept is the unread end (a row at most), not the answer.
    if (l_.Posicao() > kDescarta) {
      texto_.erase(0, l_.Posicao());
      l_.Recebido(texto_);
      l_.Posicao(0);
    }
    retomar_ = texto_.size() + (texto_.size() - l_.Posicao()) + 1;
  }

  // One step of the grammar; false when it could not be taken (yet).
  bool Passo() {
    switch (estado_) {
      case Estado::Inicio: {
        if (!l_.Inicio()) return false;
        const bool nenhum = l_.Fecha(']');
        if (l_.Faltou()) return false;
        estado_ = nenhum ? Estado::Final : Estado::Resultado;
        return true;
      }
      case Estado::Resultado:
        if (!l_.Simbolo('{')) return false;
        estado_ = l_.Fecha('}') ? Estado::AposResultado : Estado::Chave;
        if (l_.Faltou()) {  // not known yet which: the step again with more text
          estado_ = Estado::Resultado;
          return false;
        }
        out_.emplace_back();
        out_.back().preparadas = prepara_ && *prepara_ && out_.size() == alvo_ + 1;
        linhas_ = colunas_ = false;
        return true;
      case Estado::Chave: {
        std::string chave;
        if (!l_.Texto(chave) || !l_.Simbolo(':')) return false;
        if (chave == "linhas" && !linhas_) {
          if (!l_.Simbolo('[')) return false;
          const bool vazia = l_.Fecha(']');
          if (l_.Faltou()) return false;
          linhas_ = true;
          estado_ = vazia ? Estado::AposMembro : Estado::Linha;
          return true;
        }
        if (chave == "colunas" && !colunas_) {
          std::vector<ColunaSQL> colunas;
          if (!l_.Colunas(colunas)) return false;
          colunas_ = true;
          out_.back().colunas = std::move(colunas);
          estado_ = Estado::AposMembro;
          return true;
        }
        desiste_ = true;
        return false;
      }
      case Estado::Linha: {
        std::vector<Variant> linha;
        linha.reserve(std::max(largura_, larguraMinima_));
        if (!l_.Linha(linha)) return false;
        largura_ = linha.size();
        if (out_.back().preparadas) (*prepara_)(linha);
        out_.back().linhas.push_back(std::move(linha));
        estado_ = Estado::AposLinha;
        return true;
      }
      case Estado::AposLinha: return Separa(Estado::Linha, ']', Estado::AposMembro);
      case Estado::AposMembro: return Separa(Estado::Chave, '}', Estado::AposResultado);
      case Estado::AposResultado: return Separa(Estado::Resultado, ']', Estado::Final);
      case Estado::Final:
        // Members after the answers are a failure's, read whole at the end.
        if (l_.Simbolo(',')) {
          estado_ = Estado::Cauda;
          cauda_.assign(texto_, l_.Posicao());
          texto_.clear();
          l_.Recebido(texto_);
          l_.Posicao(0);
          return true;
        }
        if (!l_.Simbolo('}')) return false;
        estado_ = Estado::Fim;
        return true;
      case Estado::Cauda:
      case Estado::Fim: return false;
    }
    return false;
  }

  // After an item of a list or object: a comma leads to the next item, its closing symbol past it.
  bool Separa(Estado proximo, char fecha, Estado depois) {
    if (l_.Simbolo(',')) {
      estado_ = proximo;
      return true;
    }
    if (!l_.Simbolo(fecha)) return false;
    estado_ = depois;
    return true;
  }

  static constexpr std::size_t kDescarta = 256 * 1024;
  LeitorResposta l_{std::string_view()};
  std::string texto_;  // what came and is not read yet
  std::size_t recebido_ = 0;
  std::size_t retomar_ = 0;  // the size of texto_ at which Avanca tries again
  Estado estado_ = Estado::Inicio;
  bool desiste_ = false, tomou_ = false, linhas_ = false, colunas_ = false;
  std::string cauda_;  // a failure's members, after the answers
  std::size_t largura_ = 0, larguraMinima_ = 0;
  const PreparaLinha* prepara_ = nullptr;
  std::size_t alvo_ = 0;
  std::vector<RespostaSQL> out_;
};

[[noreturn]] void Invalida(const std::string& porque) {
  throw ErroServidor(ErroServidor::Tipo::RespostaInvalida, "Resposta inválida do servidor: " + porque);
}

}  // namespace detail_servidorantigo

TRESTResponse TServicoServidorAntigo::consulta(const std::string& corpo,
                                               std::function<bool(std::string_view, std::size_t)> aoReceber) {
  // Selects change nothing, so a lost answer may be asked for again.
  return post("antigoservidor/consulta", corpo, {}, TRepeticao::Idempotente, std::move(aoReceber));
}

TRESTResponse TServicoServidorAntigo::executa(const std::string& corpo) {
  return post("antigoservidor/executa", corpo, {}, TRepeticao::ComIdentidade);
}

TRESTResponse TServicoServidorAntigo::acao(const std::string& recurso, const std::string& corpo) {
  // The actions answered as reads change nothing either.
  return post(recurso, corpo, {}, TRepeticao::Idempotente);
}

TRESTResponse TServicoServidorAntigo::cadeia(const std::string& corpo) {
  // It writes: sent again only when it never left.
  return post("antigoservidor/cadeia", corpo, {}, TRepeticao::ComIdentidade);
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
                       {"pedido", detail_servidorantigo::NovoPedido()}, {"comandos", std::move(lista)}};
  return corpo.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string TControleServidorAntigo::CorpoCadeia(const std::vector<ComandoCadeia>& comandos, std::int64_t empresa,
                                                 std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  nlohmann::json lista = nlohmann::json::array();
  for (const auto& c : comandos) {
    if (c.quantasChaves > 0) {
      // A key step: the server draws the keys itself and answers them as rows of `chave`.
      lista.push_back({{"nome", c.nome}, {"chaves", {{"tabela", c.tabelaChaves}, {"quantas", c.quantasChaves}}}});
      continue;
    }
    nlohmann::json j{{"sql", c.sql}, {"sigilo", c.sigilo}};
    if (!c.nome.empty()) j["nome"] = c.nome;
    if (!c.parametros.empty()) j["parametros"] = c.parametros;
    lista.push_back(std::move(j));
  }
  nlohmann::json corpo{{"empresa", empresa}, {"maquina", maquina}, {"usuario", usuario}, {"modulo", modulo},
                       {"pedido", detail_servidorantigo::NovoPedido()}, {"comandos", std::move(lista)}};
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
  std::string texto = r.ResponseCode >= 500   ? "Servidor Inoperante!"
                      : r.ResponseCode == 429 ? "O servidor está ocupado com os pedidos da sua rede; tente de novo em "
                                                "alguns segundos."
                                              : "O servidor recusou o pedido (HTTP " + std::to_string(r.ResponseCode) + ").";
  std::string sqlstate;
  int indice = -1;
  bool proprio = false;
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  if (j.is_object()) {
    // An empty text would leave the user nothing to read: the status's own stays.
    if (j.contains("erro") && j["erro"].is_string() && !j["erro"].get<std::string>().empty())
      texto = j["erro"].get<std::string>();
    if (j.contains("sqlstate") && j["sqlstate"].is_string()) sqlstate = j["sqlstate"].get<std::string>();
    // An index no int holds points at no statement of the request: none, never another one cut from it.
    if (j.contains("indice")) indice = qv::text::InteiroJson<int>(j["indice"]).value_or(-1);
    proprio = j.contains("proprio") && j["proprio"].is_boolean() && j["proprio"].get<bool>();
  }
  throw ErroServidor(Tipo::Servidor, texto, r.ResponseCode, sqlstate, indice, proprio);
}

std::vector<RespostaSQL> TControleServidorAntigo::LeResposta(const std::string& corpo, std::size_t esperadas,
                                                             std::vector<std::int64_t>* afetadas) {
  using detail_servidorantigo::Invalida;
  {
    std::vector<RespostaSQL> out;
    std::vector<std::int64_t> contas;
    if (detail_servidorantigo::LeitorResposta(corpo).Le(out, afetadas ? &contas : nullptr)) {
      if (out.size() != esperadas || (afetadas && contas.size() != esperadas))
        Invalida(std::to_string(out.size()) + " resultados para " + std::to_string(esperadas) + " comandos");
      if (afetadas) *afetadas = std::move(contas);
      return out;
    }
  }
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(corpo);
  if (j.is_discarded() || !j.is_object()) Invalida("não é um objeto JSON");
  if (j.contains("erro")) detail_servidorantigo::LancaFalha(j);
  const auto it = j.find("resultados");
  if (it == j.end() || !it->is_array()) Invalida("sem \"resultados\"");
  if (it->size() != esperadas)
    Invalida(std::to_string(it->size()) + " resultados para " + std::to_string(esperadas) + " comandos");
  if (afetadas) {
    const auto a = j.find("afetadas");
    if (a == j.end() || !a->is_array() || a->size() != esperadas) Invalida("sem \"afetadas\" de cada comando");
    afetadas->clear();
    for (const auto& n : *a) {
      const auto linhas = n.is_number_integer() ? qv::text::InteiroJson<std::int64_t>(n) : std::nullopt;
      if (!linhas) Invalida("\"afetadas\" não é uma lista de inteiros");
      afetadas->push_back(*linhas);
    }
  }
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

namespace detail_servidorantigo {

// The answers of a body read as it came; what that reading left is read from the whole body.
std::vector<RespostaSQL> Conclui(std::optional<std::vector<RespostaSQL>>&& lidas, const std::string& corpo,
                                 std::size_t esperadas) {
  if (lidas) {
    if (lidas->size() != esperadas)
      Invalida(std::to_string(lidas->size()) + " resultados para " + std::to_string(esperadas) + " comandos");
    return std::move(*lidas);
  }
  return TControleServidorAntigo::LeResposta(corpo, esperadas);
}

std::atomic<std::uint64_t> comandosEnviados{0};

}  // namespace detail_servidorantigo

std::uint64_t TControleServidorAntigo::ComandosEnviados() {
  return detail_servidorantigo::comandosEnviados.load(std::memory_order_relaxed);
}

std::vector<RespostaSQL> TControleServidorAntigo::consulta(const std::vector<std::string>& sqls,
                                                          std::size_t larguraMinima,
                                                          const PreparaLinha& preparaUltima) {
  if (sqls.empty()) return {};
  detail_servidorantigo::comandosEnviados.fetch_add(sqls.size(), std::memory_order_relaxed);
  // The rows are read as the answer comes, while the server still writes the rest; what was read
  // is not kept a second time as the body.
  detail_servidorantigo::LeitorIncremental leitor(larguraMinima, &preparaUltima, sqls.size() - 1);
  const std::string corpo = CorpoConsulta(sqls);
  TRESTResponse r = Servico().consulta(
      corpo, [&leitor](std::string_view parte, std::size_t offset) { return leitor.Recebe(parte, offset); });
  VerificaResposta(r);
  if (auto lidas = leitor.Resultado(); lidas || !leitor.Tomou())
    return detail_servidorantigo::Conclui(std::move(lidas), r.BodyAsString, sqls.size());
  // An answer of another form, its first pieces read and let go: asked again and read whole, unless
  // it takes keys (asked again, it would take others).
  if (std::any_of(sqls.begin(), sqls.end(), [](const std::string& s) { return ChaveOuTrava(s); }))
    detail_servidorantigo::Invalida("fora da forma do servidor");
  r = Servico().consulta(corpo);
  VerificaResposta(r);
  return LeResposta(r.BodyAsString, sqls.size());
}

std::vector<RespostaSQL> TControleServidorAntigo::acao(const std::string& recurso, const std::string& corpo,
                                                      std::size_t esperadas) {
  const TRESTResponse r = Servico().acao(recurso, corpo);
  VerificaResposta(r);
  return LeResposta(r.BodyAsString, esperadas);
}

std::vector<RespostaSQL> TControleServidorAntigo::LeRespostaEmPartes(const std::string& corpo, std::size_t esperadas,
                                                                     std::size_t parte, bool* aoChegar) {
  detail_servidorantigo::LeitorIncremental leitor;
  for (std::size_t i = 0; i < corpo.size(); i += parte)
    leitor.Recebe(std::string_view(corpo).substr(i, parte), i);
  auto lidas = leitor.Resultado();
  if (aoChegar) *aoChegar = lidas.has_value();
  return detail_servidorantigo::Conclui(std::move(lidas), corpo, esperadas);
}

void TControleServidorAntigo::executa(const std::vector<ComandoSQL>& comandos, std::int64_t empresa,
                                      std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  if (comandos.empty()) return;
  detail_servidorantigo::comandosEnviados.fetch_add(comandos.size(), std::memory_order_relaxed);
  const TRESTResponse r = Servico().executa(CorpoExecuta(comandos, empresa, maquina, usuario, modulo));
  VerificaResposta(r);
  const auto j = qv::text::JsonExternoOuDescartado<nlohmann::json>(r.BodyAsString);
  if (!j.is_object() || !j.contains("ok") || j["ok"] != true) detail_servidorantigo::Invalida("gravação não confirmada");
}

RespostaCadeia TControleServidorAntigo::cadeia(const std::vector<ComandoCadeia>& comandos, std::int64_t empresa,
                                              std::int64_t maquina, std::int64_t usuario, const std::string& modulo) {
  if (comandos.empty()) return {};
  detail_servidorantigo::comandosEnviados.fetch_add(comandos.size(), std::memory_order_relaxed);
  const TRESTResponse r = Servico().cadeia(CorpoCadeia(comandos, empresa, maquina, usuario, modulo));
  VerificaResposta(r);
  RespostaCadeia out;
  out.resultados = LeResposta(r.BodyAsString, comandos.size(), &out.afetadas);
  return out;
}

}  // namespace qv::core
