#include "engines/regras/RegrasIbsCbs.h"

#include "engines/regras/DadosIbsCbs.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <map>
#include <optional>
#include <utility>

namespace dfe::regras::ibscbs {

using qv::data::Currency;
using qv::data::Int128;

namespace {

// The rows of a `;`-separated table after its header line.
std::vector<std::vector<std::string>> Linhas(std::string_view texto) {
  std::vector<std::vector<std::string>> r;
  bool cabecalho = true;
  while (!texto.empty()) {
    const auto fim = texto.find('\n');
    std::string_view linha = texto.substr(0, fim);
    texto = fim == std::string_view::npos ? std::string_view() : texto.substr(fim + 1);
    if (!linha.empty() && linha.back() == '\r') linha.remove_suffix(1);
    if (std::exchange(cabecalho, false) || linha.empty()) continue;
    std::vector<std::string> campos(1);
    for (char c : linha) {
      if (c == ';') campos.emplace_back();
      else campos.back() += c;
    }
    r.push_back(std::move(campos));
  }
  return r;
}

Currency Numero(const std::string& s) { return Currency::Parse(s).value_or(Currency()); }

const std::map<std::string, Cst>& Csts() {
  static const std::map<std::string, Cst> t = [] {
    std::map<std::string, Cst> m;
    // cst;descricao;tributacao;reducao;transferencia_credito;diferimento;monofasica;credito_presumido_zfm;ajuste_credito
    for (const auto& l : Linhas(dados::CstIbsCbs()))
      if (l.size() >= 9)
        m[l[0]] = Cst{l[2] == "1", l[5] == "1", l[6] == "1", l[4] == "1", l[8] == "1", l[3].empty() ? '0' : l[3][0]};
    return m;
  }();
  return t;
}

const std::map<std::string, Classificacao>& Classificacoes() {
  static const std::map<std::string, Classificacao> t = [] {
    std::map<std::string, Classificacao> m;
    // cclasstrib;cst;descricao;reducao_ibs;reducao_cbs;reducao_bc;tributacao_regular;credito_presumido;
    // estorno_credito;tipo_aliquota;documentos;anexo_lc214
    for (const auto& l : Linhas(dados::ClassificacaoTributaria()))
      if (l.size() >= 12) m[l[0]] = Classificacao{l[1], Numero(l[3]), Numero(l[4]), l[6] == "1", l[10]};
    return m;
  }();
  return t;
}

struct Campos {
  const char* grupo;
  const char* aliquota;
  const char* valor;
};
Campos De(Parte p) {
  switch (p) {
    case Parte::UF: return {"n:gIBSCBS/n:gIBSUF", "n:pIBSUF", "n:vIBSUF"};
    case Parte::Mun: return {"n:gIBSCBS/n:gIBSMun", "n:pIBSMun", "n:vIBSMun"};
    case Parte::CBS: break;
  }
  return {"n:gIBSCBS/n:gCBS", "n:pCBS", "n:vCBS"};
}
std::string Caminho(Parte p, const char* resto = nullptr) {
  return resto ? std::string(De(p).grupo) + "/" + resto : std::string(De(p).grupo);
}
Currency Valor(const Grupo& x, const std::string& caminho) { return x.d.Valor(caminho.c_str(), x.g); }
bool Tem(const Grupo& x, const std::string& caminho) { return x.d.Tem(caminho.c_str(), x.g); }
bool TemParte(const Grupo& x, Parte p) { return Tem(x, Caminho(p)); }

// The group at `caminho` is there where the CST's `indicador` forbids it (`informado`), or missing where
// it asks it.
bool ContraOCst(const Grupo& x, bool Cst::*indicador, const std::string& caminho, bool informado) {
  const Cst* c = CstDo(x);
  return c && c->*indicador != informado && Tem(x, caminho) == informado;
}

bool Regular(const Grupo& x) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && c->regular;
}

// The rate the year asks of the part; none where the law leaves it to a later act (the CBS from 2027).
std::optional<Currency> AliquotaDoAno(Parte p, int ano) {
  constexpr Currency k010 = Currency::FromRaw(1000), k005 = Currency::FromRaw(500), k090 = Currency::FromRaw(9000);
  switch (p) {
    case Parte::UF: return ano <= 2026 ? k010 : ano <= 2028 ? std::optional(k005) : std::nullopt;
    case Parte::Mun: return ano <= 2026 ? Currency() : ano <= 2028 ? std::optional(k005) : std::nullopt;
    case Parte::CBS: break;
  }
  return ano <= 2026 ? std::optional(k090) : std::nullopt;
}

// A rate the note computes to four decimals, rounding the last one; in raw units 100 % is 1,000,000.
Currency Efetiva(Currency p, Currency red, Currency redutor) {
  const Int128 n = static_cast<Int128>(p.Raw()) * (1000000 - red.Raw()) * (1000000 - redutor.Raw());
  return Currency::ArredondaAbnt(n, static_cast<Int128>(Currency::kEscala) * 1000000 * 1000000, 4);
}
Currency Percentual(Currency base, Currency p) {
  return Currency::ArredondaAbnt(static_cast<Int128>(base.Raw()) * p.Raw(),
                                 static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala, 2);
}

}  // namespace

bool Classificacao::Permite(const std::string& documento) const {
  return ("," + documentos + ",").find("," + documento + ",") != std::string::npos;
}

const Cst* CstDe(const std::string& codigo) {
  const auto it = Csts().find(codigo);
  return it == Csts().end() ? nullptr : &it->second;
}

const Classificacao* ClassificacaoDe(const std::string& codigo) {
  const auto it = Classificacoes().find(codigo);
  return it == Classificacoes().end() ? nullptr : &it->second;
}

bool Devido(const std::string& dia, const std::string& crt) {
  if (crt == "3") return dia >= "2026-01-05";
  return (crt == "1" || crt == "2" || crt == "4") && dia >= "2027-01-04";
}

bool ReferenciaDeAntes(const Documento& d, const char* caminho) {
  for (No r : d.Nos(caminho)) {
    const std::string chave(qv::text::Apara(d.Texto(".", r)));
    if (chave.size() == 44 && chave.substr(2, 2) < "26") return true;
  }
  return false;
}

bool Difere(Currency a, Currency b, Currency tolerancia) { return (a > b ? a - b : b - a) > tolerancia; }

Grupo GrupoDe(const Documento& d, No g) {
  const std::string ano = d.Texto("n:ide/n:dhEmi").substr(0, 4);
  return {d, g, qv::text::LeInteiro<int>(ano).value_or(0), d.Valor("n:ide/n:gCompraGov/n:pRedutor"),
          d.Tem("n:ide/n:gCompraGov")};
}

const Cst* CstDo(const Grupo& x) { return CstDe(x.d.Texto("n:CST", x.g)); }
const Classificacao* ClassificacaoDo(const Grupo& x) { return ClassificacaoDe(x.d.Texto("n:cClassTrib", x.g)); }

bool CstInexistente(const Grupo& x) { return !CstDo(x); }
bool ClassificacaoInexistente(const Grupo& x) { return !ClassificacaoDo(x); }

bool ClassificacaoDeOutroCst(const Grupo& x) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && c->cst != x.d.Texto("n:CST", x.g);
}

bool ClassificacaoNaoPermitida(const Grupo& x, const std::string& documento) {
  const Classificacao* c = ClassificacaoDo(x);
  return c && !c->Permite(documento);
}

bool GrupoIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gIBSCBS, "n:gIBSCBS", true); }
bool GrupoAusente(const Grupo& x) { return ContraOCst(x, &Cst::gIBSCBS, "n:gIBSCBS", false); }
bool MonofasicoIndevido(const Grupo& x) { return ContraOCst(x, &Cst::gMono, "n:gIBSCBSMono", true); }
bool TransferenciaIndevida(const Grupo& x) { return ContraOCst(x, &Cst::gTransfCred, "n:gTransfCred", true); }
bool TransferenciaAusente(const Grupo& x) { return ContraOCst(x, &Cst::gTransfCred, "n:gTransfCred", false); }

bool AliquotaInvalida(const Grupo& x, Parte p) {
  if (!TemParte(x, p) || x.compraGov) return false;
  const Currency aliquota = Valor(x, Caminho(p, De(p).aliquota));
  if (Regular(x)) return aliquota != Currency();
  const auto esperada = AliquotaDoAno(p, x.ano);
  return esperada && aliquota != *esperada;
}

bool DiferimentoIndevido(const Grupo& x, Parte p) { return ContraOCst(x, &Cst::gDif, Caminho(p, "n:gDif"), true); }
bool DiferimentoAusente(const Grupo& x, Parte p) {
  return TemParte(x, p) && ContraOCst(x, &Cst::gDif, Caminho(p, "n:gDif"), false);
}

bool ReducaoIndevida(const Grupo& x, Parte p) {
  const Cst* c = CstDo(x);
  return c && TemParte(x, p) && c->gRed == '0' && Tem(x, Caminho(p, "n:gRed")) &&
         !(x.compraGov && Valor(x, Caminho(p, "n:gRed/n:pRedAliq")) == Currency());
}

bool ReducaoAusente(const Grupo& x, Parte p) {
  const Cst* c = CstDo(x);
  return c && TemParte(x, p) && (c->gRed == '1' || x.compraGov) && !Tem(x, Caminho(p, "n:gRed"));
}

bool ReducaoInvalida(const Grupo& x, Parte p) {
  const Cst* c = CstDo(x);
  const Classificacao* k = ClassificacaoDo(x);
  if (!c || !k || !Tem(x, Caminho(p, "n:gRed"))) return false;
  const Currency red = Valor(x, Caminho(p, "n:gRed/n:pRedAliq"));
  if (c->gRed == '0') return red != Currency();
  return red != (p == Parte::CBS ? k->reducaoCbs : k->reducaoIbs);
}

bool EfetivaErrada(const Grupo& x, Parte p) {
  if (!Tem(x, Caminho(p, "n:gRed"))) return false;
  const Currency esperada =
      Efetiva(Valor(x, Caminho(p, De(p).aliquota)), Valor(x, Caminho(p, "n:gRed/n:pRedAliq")), x.redutor);
  return esperada != Valor(x, Caminho(p, "n:gRed/n:pAliqEfet"));
}

bool ValorErrado(const Grupo& x, Parte p) {
  if (!TemParte(x, p)) return false;
  const Currency aliquota = Tem(x, Caminho(p, "n:gRed")) ? Valor(x, Caminho(p, "n:gRed/n:pAliqEfet"))
                                                         : Valor(x, Caminho(p, De(p).aliquota));
  const Currency esperado = Percentual(Valor(x, "n:gIBSCBS/n:vBC"), aliquota) - Valor(x, Caminho(p, "n:gDif/n:vDif")) -
                            Valor(x, Caminho(p, "n:gDevTrib/n:vDevTrib"));
  return Difere(esperado, Valor(x, Caminho(p, De(p).valor)), kCentavo);
}

bool VIbsErrado(const Grupo& x) {
  if (!Tem(x, "n:gIBSCBS")) return false;
  return Difere(Valor(x, "n:gIBSCBS/n:gIBSUF/n:vIBSUF") + Valor(x, "n:gIBSCBS/n:gIBSMun/n:vIBSMun"),
                Valor(x, "n:gIBSCBS/n:vIBS"), kCentavo);
}

bool RegularAusente(const Grupo& x) { return Tem(x, "n:gIBSCBS") && Regular(x) && !Tem(x, "n:gIBSCBS/n:gTribRegular"); }

bool RegularIndevida(const Grupo& x) {
  return Tem(x, "n:gIBSCBS/n:gTribRegular") && ClassificacaoDo(x) && !Regular(x);
}

}  // namespace dfe::regras::ibscbs
