#include "engines/core/Leitor.h"

#include "engines/core/DFeAuxiliar.h"
#include "engines/core/DFeDateTime.h"
#include "engines/core/DFeException.h"
#include "platform/text/Arquivo.h"
#include "platform/text/Texto.h"

#include <charconv>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace dfe {

using namespace dfeConversao;

namespace detail_leitor {

std::size_t Pos(std::string_view sub, std::string_view s, std::size_t de = 0) {
  const std::size_t p = qv::text::Procura(s, sub, de);
  return p == std::string_view::npos ? 0 : p + 1;
}

bool LerInteiro(std::string_view s, int pos1, int n, int& out) {
  if (pos1 < 1 || static_cast<std::size_t>(pos1 - 1 + n) > s.size()) return false;
  const char* ini = s.data() + pos1 - 1;
  auto res = std::from_chars(ini, ini + n, out);
  return res.ec == std::errc() && res.ptr == ini + n;
}

int Parte(std::string_view s, int pos1, int n, std::string_view campo) {
  int v = 0;
  if (!LerInteiro(s, pos1, n, v)) throw dfe::EConversao("'" + std::string(s) + "' não é uma data válida (" +
                                                        std::string(campo) + ")");
  return v;
}

dfe::TDateTime Data(std::string_view c, int pa, int pm, int pd) {
  return dfe::EncodeDate(Parte(c, pa, 4, "ano"), Parte(c, pm, 2, "mês"), Parte(c, pd, 2, "dia"));
}

dfe::TDateTime Hora(std::string_view c, int ph, int pn, int ps) {
  int segundos = 0;
  LerInteiro(c, ps, 2, segundos);  // seconds that do not convert count as 0
  return dfe::EncodeTime(Parte(c, ph, 2, "hora"), Parte(c, pn, 2, "minuto"), segundos, 0);
}

int CasasDecimais(TpcnTipoCampo t) {
  switch (t) {
    case tcDe2: return 2;
    case tcDe3: return 3;
    case tcDe4: return 4;
    case tcDe5: return 5;
    case tcDe6: return 6;
    case tcDe7: return 7;
    case tcDe8: return 8;
    case tcDe10: return 10;
    default: return -1;
  }
}

// A decimal read with either separator; only the last separator counts ("1.234,56" is 1234.56).
dfe::Variant LerDecimal(std::string c, int casas, bool inteiroImplicito) {
  c = std::string(qv::text::Apara(c));
  bool negativo = false;
  if (!c.empty() && (c.front() == '-' || c.front() == '+')) {
    negativo = c.front() == '-';
    c.erase(0, 1);
  }
  std::string digitos;
  int fracao = 0;
  if (inteiroImplicito) {
    while (static_cast<int>(c.size()) < casas) c.insert(c.begin(), '0');
    digitos = c;
    fracao = casas;
  } else {
    const std::size_t ultimo = c.find_last_of(".,");
    for (std::size_t i = 0; i < c.size(); ++i) {
      if (c[i] == '.' || c[i] == ',') continue;
      digitos += c[i];
      if (ultimo != std::string::npos && i > ultimo) ++fracao;
    }
  }
  if (digitos.empty()) return dfe::Variant(0.0);
  const auto exato = dfe::Decimal::Parse(std::string(negativo ? "-" : "") +
                                         digitos.substr(0, digitos.size() - static_cast<std::size_t>(fracao)) + "." +
                                         digitos.substr(digitos.size() - static_cast<std::size_t>(fracao)));
  return exato ? dfe::Variant(*exato) : dfe::Variant(0.0);
}

}  // namespace detail_leitor

namespace dl = detail_leitor;

bool TLeitor::CarregarTexto(std::string_view texto) {
  Arquivo = std::string(texto);
  return true;
}

bool TLeitor::CarregarArquivo(const std::string& CaminhoArquivo) {
  const auto lido = qv::text::LeArquivo(CaminhoArquivo);
  if (!lido) throw dfe::EArquivo("Arquivo não encontrado: " + CaminhoArquivo);
  const std::string s(qv::text::SemBom(*lido));
  std::string r;
  std::string linha;
  std::istringstream linhas(s);
  while (std::getline(linhas, linha)) {
    if (!linha.empty() && linha.back() == '\r') linha.pop_back();
    r += linha + "\r\n";
  }
  Arquivo = r;
  return true;
}

std::string TLeitor::rExtrai(int nivel, std::string_view TagInicio, std::string_view TagFim, int item) {
  if (nivel < 1 || nivel >= static_cast<int>(Nivel.size()))
    throw std::out_of_range("Nível fora dos limites: " + std::to_string(nivel));
  Nivel[0] = Arquivo;
  if (qv::text::Apara(TagFim).empty()) TagFim = TagInicio;
  const std::string F = std::string(qv::text::Apara(TagFim));
  const std::string S = std::string(qv::text::Apara(TagInicio));
  std::string_view t = Nivel[static_cast<std::size_t>(nivel - 1)];
  Grupo.clear();

  const std::string fecha = "</" + F + ">";
  const std::string fechaPrefixo = "</" + F + ":";
  for (int i = 1; i < item; ++i) {
    const std::size_t p = qv::text::Procura(t, fecha);
    t = p == std::string_view::npos ? std::string_view() : t.substr(p + fecha.size());
  }

  // The end of an element: its closing tag, or a closing tag that uses the name as a prefix.
  auto fimDoElemento = [&](std::string_view s) -> std::size_t {
    std::size_t p = qv::text::Procura(s, fecha);
    if (p != std::string_view::npos) return p + fecha.size();
    p = qv::text::Procura(s, fechaPrefixo);
    if (p == std::string_view::npos) return std::string_view::npos;
    const std::size_t maior = s.find('>', p);
    return maior == std::string_view::npos ? s.size() : maior + 1;
  };
  const std::size_t corte = fimDoElemento(t);
  if (corte != std::string_view::npos) t = t.substr(0, corte);

  std::size_t inicio = qv::text::Procura(t, "<" + S + ">");
  if (inicio == std::string_view::npos) inicio = qv::text::Procura(t, "<" + S + " ");
  if (inicio == std::string_view::npos) inicio = qv::text::Procura(t, "<" + S + ":");
  if (inicio == std::string_view::npos) return {};

  t = t.substr(inicio);
  const std::size_t fim = fimDoElemento(t);
  std::string r(fim == std::string_view::npos ? t : t.substr(0, fim));
  while (!r.empty() && static_cast<unsigned char>(r.back()) <= ' ') r.pop_back();
  Nivel[static_cast<std::size_t>(nivel)] = r;
  Grupo = r;
  return r;
}

const std::string& TLeitor::GrupoEmMaiusculas() {
  if (Grupo != grupoLido_) {
    grupoMaiusculo_ = qv::text::Maiusculas(Grupo);
    grupoLido_ = Grupo;
  }
  return grupoMaiusculo_;
}

dfe::Variant TLeitor::rCampo(TpcnTipoCampo Tipo, std::string_view TAG, std::string_view TAGparada) {
  const std::string tag = qv::text::Maiusculas(std::string(qv::text::Apara(TAG)));
  const std::string& grupo = GrupoEmMaiusculas();
  const std::string abre = "<" + tag + ">";
  const std::string fecha = "</" + tag + ">";
  const std::size_t ini = dl::Pos(abre, grupo);
  std::size_t fim;
  const std::string parada = qv::text::Maiusculas(std::string(qv::text::Apara(TAGparada)));
  if (!parada.empty()) {
    fim = dl::Pos("<" + parada + ">", grupo);
    if (fim == 0) fim = ini;
  } else {
    fim = dl::Pos(fecha, grupo);
  }

  std::string conteudo;
  if (!(fim < ini)) {
    const std::size_t posFecha = dl::Pos(fecha, grupo, ini);
    if (posFecha > 0) {
      std::size_t comeco;
      if (ini > 0) {
        comeco = ini - 1 + abre.size();
      } else {
        // The opening tag carries attributes: the content follows the last ">" before the closing tag.
        const std::size_t maior = grupo.rfind('>', posFecha - 1);
        comeco = maior == std::string::npos ? 0 : maior + 1;
      }
      if (posFecha - 1 >= comeco) conteudo = std::string(qv::text::Apara(std::string_view(Grupo).substr(comeco, posFecha - 1 - comeco)));
    }
  }

  auto invalido = [&]() {
    return EDFeException("Tag <" + tag + "> com conteúdo inválido. " + conteudo);
  };

  switch (Tipo) {
    case tcStr: return dfe::Variant(dfeAuxiliar::ReverterFiltroTexto(conteudo));
    case tcEsp: return dfe::Variant(conteudo);
    case tcInt:
    case tcInt64: {
      if (conteudo.empty()) return dfe::Variant(0);
      std::string_view c = conteudo;
      if (c.front() == '+') c.remove_prefix(1);
      std::int64_t v = 0;
      auto res = std::from_chars(c.data(), c.data() + c.size(), v);
      if (c.empty() || res.ec != std::errc() || res.ptr != c.data() + c.size()) throw invalido();
      if (Tipo == tcInt && (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()))
        throw invalido();
      return dfe::Variant(static_cast<long long>(v));
    }
    case tcDat:
      return dfe::Data(conteudo.empty() ? 0 : dl::Data(conteudo, 1, 6, 9));
    case tcDatCFe:
      return dfe::Data(conteudo.empty() ? 0 : dl::Data(conteudo, 1, 5, 7));
    case tcDatVcto:
      return dfe::Data(conteudo.empty() ? 0 : dl::Data(conteudo, 7, 4, 1));
    case tcDatBol:
      return dfe::Data(conteudo.empty() ? 0 : dl::Data(conteudo, 5, 3, 1));
    case tcDatHor: {
      if (conteudo.empty()) return dfe::Data(0);
      if (conteudo.find('/') == std::string::npos)
        return dfe::Data(dl::Data(conteudo, 1, 6, 9) + dl::Hora(conteudo, 12, 15, 18));
      if (conteudo.size() > 10 && (conteudo[10] == 'T' || conteudo[10] == ' '))
        return dfe::Data(dl::Data(conteudo, 7, 4, 1) + dl::Hora(conteudo, 12, 15, 18));
      return dfe::Data(dl::Data(conteudo, 7, 4, 1) + dl::Hora(conteudo, 11, 14, 17));
    }
    case tcHor:
      return dfe::Data(conteudo.empty() ? 0 : dl::Hora(conteudo, 1, 4, 7));
    case tcHorCFe:
      return dfe::Data(conteudo.empty() ? 0 : dl::Hora(conteudo, 1, 3, 5));
    case tcDatHorCFe:
      return dfe::Data(conteudo.empty() ? 0 : dl::Data(conteudo, 1, 5, 7) + dl::Hora(conteudo, 9, 11, 13));
    case tcBoolStr:
    case tcStrOrig:
    case tcNumStr:
    case tcDe1:
      throw invalido();
    default: {
      const int casas = dl::CasasDecimais(Tipo);
      if (casas < 0) throw invalido();
      return dl::LerDecimal(conteudo, casas, FloatIsIntString);
    }
  }
}

std::string TLeitor::rCampoCNPJCPF(std::string_view TAGparada) {
  std::string r = rCampo(tcStr, "CNPJ", TAGparada).AsString();
  if (qv::text::Apara(r).empty()) r = rCampo(tcStr, "CPF", TAGparada).AsString();
  return r;
}

dfe::Variant TLeitor::rAtributo(std::string_view Atributo, std::string_view Tag) {
  const std::string nome = std::string(qv::text::Apara(Atributo));
  if (nome.empty()) return dfe::Variant(std::string());

  auto procurar = [&](std::size_t de) -> std::pair<std::size_t, std::size_t> {
    if (!nome.empty() && nome.back() == '=') return {qv::text::Procura(Grupo, nome, de), nome.size()};
    std::size_t p = qv::text::Procura(Grupo, nome + "=", de);
    if (p != std::string::npos) return {p, nome.size() + 1};
    p = qv::text::Procura(Grupo, nome + " ", de);
    return {p, nome.size() + 1};
  };
  auto [pos, tamanho] = procurar(0);
  if (!Tag.empty()) {
    const std::size_t posTag = qv::text::Procura(Grupo, Tag);
    if (posTag != std::string::npos && pos != std::string::npos && pos < posTag)
      std::tie(pos, tamanho) = procurar(posTag);
  }
  if (pos == std::string::npos) return dfe::Variant(std::string());

  const std::size_t aspas = Grupo.find_first_of("\"'", pos + tamanho);
  if (aspas == std::string::npos) return dfe::Variant(std::string());
  const std::size_t fim = Grupo.find(Grupo[aspas], aspas + 1);
  if (fim == std::string::npos) return dfe::Variant(std::string());
  std::string valor = Grupo.substr(aspas + 1, fim - aspas - 1);
  while (!valor.empty() && valor.front() == ' ') valor.erase(0, 1);
  if (valor.empty()) return dfe::Variant(std::string());
  return dfe::Variant(dfeAuxiliar::ReverterFiltroTexto(valor));
}

std::size_t TLeitor::PosLast(std::string_view SubStr, std::string_view S) {
  if (SubStr.empty()) return 0;
  const std::size_t p = qv::text::ProcuraUltima(S, SubStr);
  return p == std::string_view::npos ? 0 : p + 1;
}

void TLeitor::GroupStore() { Group.push_back(Grupo); }

void TLeitor::GroupRestore(bool ARemoveLast) {
  if (Group.empty()) {
    Grupo = Arquivo;
    return;
  }
  Grupo = Group.back();
  if (ARemoveLast) Group.pop_back();
}

}  // namespace dfe
