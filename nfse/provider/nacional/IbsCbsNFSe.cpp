/*
 * Parses the two embedded CSV tables, answers which operation indicators and tax classifications a
 * service takes, and computes a note's IBS and CBS values. Each table is read on first use into a
 * function-local static that lives until the program ends, so the pointers the lookups return stay
 * valid. A query reduces its item and NBS to one key, finds the row, and widens that row's
 * indicators against the indicator list. Calcula uses none of the tables: it works on the rates
 * its caller supplies, through Efetiva and Percentual. A malformed row throws, and the next call
 * parses the table again.
 */
#include "nfse/provider/nacional/IbsCbsNFSe.h"

#include "nfse/common/Municipios.h"
#include "nfse/provider/nacional/DadosIbsCbsNFSe.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace nfse::ibscbs {

using qv::data::Int128;

namespace {

// Any run of blanks separates, so doubled or trailing blanks give no empty words and an empty
// field gives an empty list.
std::vector<std::string> Palavras(const std::string& s) {
  std::vector<std::string> r;
  std::istringstream in(s);
  for (std::string p; in >> p;) r.push_back(p);
  return r;
}

// The annex words each place by its kind; the kind is read from the words' start, and a word the code
// does not know stops the table's reading (a test reads every row).
Local LocalDoTexto(std::string_view t) {
  // The match is byte for byte, accents and case included. No entry is the start of another, so
  // their order is free; a longer text beginning like an existing entry would have to stand before
  // it.
  static const std::pair<std::string_view, Local> kInicios[] = {
      {"Localidade do imóvel", Local::Imovel},
      {"Estabelecimento do fornecedor", Local::Fornecedor},
      {"Endereço do adquirente", Local::Adquirente},
      {"Endereço do destinatário", Local::Destinatario},
      {"Endereço diverso", Local::Diverso},
      {"Local do Evento", Local::Evento},
      {"Local da prestação", Local::Prestacao},
      {"Local de início do transporte", Local::InicioTransporte},
      {"Endereço fornecido para entrega", Local::Entrega},
      {"Local da retirada", Local::Retirada},
      {"Local do domicílio principal do adquirente", Local::DomicilioAdquirente},
      {"Local do domicílio do destinatário", Local::DomicilioDestinatarioExterior},
      {"Local do domicílio principal do destinatário", Local::DomicilioDestinatario},
  };
  for (const auto& [inicio, local] : kInicios)
    if (t.starts_with(inicio)) return local;
  throw std::runtime_error("nfse-indicadores-operacao.csv: um local que o programa não conhece: " + std::string(t));
}

// Both halves are normalised: "140100" with "1.2001.10.00" gives "14.01;120011000". An NBS without
// nine digits becomes an empty half, and so matches a row that has no NBS.
std::string Chave(std::string_view item, std::string_view nbs) { return ItemDe(item) + ";" + NbsDigitos(nbs); }

const std::map<std::string, const Correlacao*>& PorChave() {
  static const std::map<std::string, const Correlacao*> m = [] {
    std::map<std::string, const Correlacao*> r;
    // The pointers lead into the static list, which does not change once built. With a repeated
    // key emplace keeps the first row.
    for (const auto& c : Correlacoes()) r.emplace(Chave(c.item, c.nbs), &c);
    return r;
  }();
  return m;
}

// The operation's other codes: the same first four digits, and for art. 11, X, the charge's twin (an odd
// third and fourth digit is the onerous operation, the next even one the same without charge).
bool MesmaOperacao(std::string_view listado, std::string_view codigo) {
  if (listado.size() != 6 || codigo.size() != 6) return false;
  if (listado.substr(0, 4) == codigo.substr(0, 4)) return true;
  if (listado.substr(0, 2) != "10" || codigo.substr(0, 2) != "10") return false;
  // 100301 and 100401 give a = 3 and b = 4, a pair; 100401 and 100501 give 4 and 5, no pair,
  // because the odd number must be the lower one.
  const int a = (listado[2] - '0') * 10 + (listado[3] - '0'), b = (codigo[2] - '0') * 10 + (codigo[3] - '0');
  return (a % 2 == 1 && b == a + 1) || (b % 2 == 1 && a == b + 1);
}

Currency Arredonda(Int128 numerador, Int128 denominador, int casas) {
  return Currency::ArredondaAbnt(numerador, denominador, casas);
}

}  // namespace

const std::vector<Indicador>& Indicadores() {
  static const std::vector<Indicador> v = [] {
    std::vector<Indicador> r;
    // cindop;inciso;operacao;local
    for (auto& c : nfse::common::LinhasCsv(dados::IndicadoresOperacao())) {
      if (c.size() != 4) throw std::runtime_error("nfse-indicadores-operacao.csv: uma linha sem os quatro campos");
      // Read before the next line moves c[3] away.
      const Local onde = LocalDoTexto(c[3]);
      r.push_back({std::move(c[0]), std::move(c[1]), std::move(c[2]), std::move(c[3]), onde});
    }
    return r;
  }();
  return v;
}

const Indicador* IndicadorDe(std::string_view codigo) {
  for (const auto& i : Indicadores())
    if (i.codigo == qv::text::Apara(codigo)) return &i;
  return nullptr;
}

const std::vector<Correlacao>& Correlacoes() {
  static const std::vector<Correlacao> v = [] {
    std::vector<Correlacao> r;
    // item;nbs;cindop;cclasstrib, the lists blank-separated
    for (auto& c : nfse::common::LinhasCsv(dados::CorrelacaoIbsCbs())) {
      if (c.size() != 4) throw std::runtime_error("nfse-correlacao-ibscbs.csv: uma linha sem os quatro campos");
      r.push_back({std::move(c[0]), std::move(c[1]), Palavras(c[2]), Palavras(c[3])});
    }
    return r;
  }();
  return v;
}

std::string ItemDe(std::string_view codigo) {
  const std::string d = qv::text::SoDigitos(codigo);
  // The leading zero must be there: "0107" gives "01.07", while "1.07" has three digits and gives
  // an empty text.
  if (d.size() != 4 && d.size() != 6) return {};
  return d.substr(0, 2) + "." + d.substr(2, 2);
}

std::string NbsDigitos(std::string_view nbs) {
  const std::string d = qv::text::SoDigitos(nbs);
  return d.size() == 9 ? d : std::string();
}

std::string NbsComPontos(std::string_view nbs) {
  const std::string d = NbsDigitos(nbs);
  if (d.empty()) return {};
  return d.substr(0, 1) + "." + d.substr(1, 4) + "." + d.substr(5, 2) + "." + d.substr(7, 2);
}

const Correlacao* CorrelacaoDe(std::string_view item, std::string_view nbs) {
  const auto& m = PorChave();
  const auto i = m.find(Chave(item, nbs));
  return i == m.end() ? nullptr : i->second;
}

std::vector<std::string> IndicadoresDoServico(std::string_view item, std::string_view nbs) {
  std::vector<std::string> r;
  const Correlacao* c = CorrelacaoDe(item, nbs);
  if (!c) return r;
  // Walking the indicator list on the outside gives the result in the annex's order, and the break
  // keeps a code from entering twice when two listed codes match it. A listed code that the
  // indicator list lacks is not returned itself.
  for (const auto& i : Indicadores())
    for (const auto& listado : c->indicadores)
      if (MesmaOperacao(listado, i.codigo)) {
        r.push_back(i.codigo);
        break;
      }
  return r;
}

bool IndicadorAdmitido(std::string_view item, std::string_view nbs, std::string_view codigo) {
  const auto v = IndicadoresDoServico(item, nbs);
  return std::find(v.begin(), v.end(), qv::text::Apara(codigo)) != v.end();
}

std::vector<std::string> ClassificacoesDoServico(std::string_view item, std::string_view nbs) {
  const Correlacao* c = CorrelacaoDe(item, nbs);
  return c ? c->classificacoes : std::vector<std::string>();
}

int LocalDaOperacao(const Indicador& indicador, const Partes& p) {
  // There is no default case: a Local added without a case here ends in the 0 below, which means
  // an unknown place.
  switch (indicador.onde) {
    case Local::Fornecedor: return p.fornecedor;
    case Local::Adquirente:
    case Local::DomicilioAdquirente: return p.adquirente;
    case Local::Destinatario:
    case Local::DomicilioDestinatarioExterior:
    case Local::DomicilioDestinatario:
    case Local::Entrega: return p.destinatario;
    case Local::Imovel:
    case Local::Diverso:
    case Local::Evento:
    case Local::Prestacao:
    case Local::InicioTransporte:
    case Local::Retirada: return p.prestacao;
  }
  return 0;
}

// Numbers in yyyymmdd order as dates do: 20261231 owes the group for an ordinary provider and not
// yet for an optant.
bool Devido(int dia, bool optanteSimples) { return dia >= (optanteSimples ? 20270101 : 20260101); }

Currency Percentual(Currency base, Currency aliquota) {
  // One factor is widened before the product, which could pass 64 bits. A base of 1000.00 at 0.90
  // % is 10,000,000 x 9,000 over 10,000,000,000, giving 9.00.
  return Arredonda(static_cast<Int128>(base.Raw()) * aliquota.Raw(),
                   static_cast<Int128>(100) * Currency::kEscala * Currency::kEscala, 2);
}

// In raw units 100 % is 1,000,000.
Currency Efetiva(Currency aliquota, Currency reducao, Currency redutor) {
  const Int128 cem = 100 * Currency::kEscala;
  // The reductions multiply, they do not add up: 10.00 % with a reduction of 60 % and a redutor of
  // 50 % is 10 x 0.4 x 0.5 = 2.00 %, rounded only at the end.
  return Arredonda(static_cast<Int128>(aliquota.Raw()) * (cem - reducao.Raw()) * (cem - redutor.Raw()),
                   static_cast<Int128>(Currency::kEscala) * cem * cem, 2);
}

Valores Calcula(const Entrada& e) {
  Valores v;
  Currency base = e.vServ - e.vDescIncond - e.vReeRepRes - e.vDedRed - e.vISSQN;
  // Until 2026 the PIS and the COFINS leave the base too.
  if (e.ano <= 2026) base = base - e.vPIS - e.vCOFINS;
  // Deductions larger than the service's value give a zero base, never a negative tax.
  v.vBC = base < Currency() ? Currency() : base;
  const Currency redutor = e.compraGov ? e.pRedutor : Currency();
  // The lambda reads v.vBC and redutor by reference, so both must be final before its first call.
  const auto parte = [&](Parte& p, Currency aliquota, Currency reducao, Currency pDif, Currency reducaoRegular) {
    p.aliquota = aliquota;
    p.reduz = e.reduz && reducao > Currency();
    p.reducao = p.reduz ? reducao : Currency();
    // With nothing to reduce, the rate passes through without Efetiva's rounding to two decimals.
    p.efetiva = p.reduz || e.compraGov ? Efetiva(aliquota, p.reducao, redutor) : aliquota;
    p.valor = Percentual(v.vBC, p.efetiva);
    // The deferred amount is a share of the already rounded valor and is recorded beside it; valor
    // and the totals keep the full tax.
    if (e.diferimento) p.diferido = Percentual(p.valor, pDif);
    if (e.regular) {
      // The regular rate takes its own reduction whatever `reduz` says, and no government redutor.
      p.aliquotaRegular = Efetiva(aliquota, reducaoRegular, Currency());
      p.valorRegular = Percentual(v.vBC, p.aliquotaRegular);
    }
  };
  parte(v.uf, e.pIBSUF, e.reducaoIbs, e.pDifUF, e.reducaoRegIbs);
  parte(v.mun, e.pIBSMun, e.reducaoIbs, e.pDifMun, e.reducaoRegIbs);
  parte(v.cbs, e.pCBS, e.reducaoCbs, e.pDifCBS, e.reducaoRegCbs);
  // The sum of parts already rounded to cents, so the total agrees with the two values shown.
  v.vIBSTot = v.uf.valor + v.mun.valor;
  // The new taxes are charged on top of the note's value from 2027.
  v.vTotNF = e.ano >= 2027 ? e.vLiq + v.cbs.valor + v.vIBSTot : e.vLiq;
  return v;
}

}  // namespace nfse::ibscbs
