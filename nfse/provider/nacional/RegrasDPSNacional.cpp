/*
 * Checks the reform's group of a DPS by walking a fixed table of predicates, each of which returns
 * true when its rule is broken. Confere parses the XML once and hands the same document to the
 * rules in table order, gathering code and message of those that fail. The predicates read the
 * document through the small helpers above the table and look codes up in the program's own
 * tables. They keep no state between calls, so what one rule leaves to another is settled by its
 * own conditions: many stay silent on a code that a neighbouring rule already refuses.
 */
#include "nfse/provider/nacional/RegrasDPSNacional.h"

#include "engines/regras/RegrasDFe.h"
#include "engines/regras/RegrasIbsCbs.h"
#include "nfse/common/Municipios.h"
#include "nfse/provider/nacional/IbsCbsNFSe.h"
#include "platform/text/Documentos.h"
#include "platform/text/Inteiro.h"
#include "platform/text/Texto.h"

#include <algorithm>
#include <cstdio>

namespace nfse::nacional::regras {

namespace {

using dfe::regras::Documento;
using qv::data::Currency;
using D = const Documento&;
using C = const Contexto&;

// The namespace behind the prefix n: in the paths below. It goes to Documento together with the
// root of those paths, infDPS, so a path such as n:serv/n:cServ starts inside infDPS.
constexpr const char* kNs = "http://www.sped.fazenda.gov.br/nfse";

// Trims before returning, because the rules compare with exact literals: a value with a line break
// or blanks around it would otherwise miss "1" or "990401".
std::string Texto(D d, const char* caminho) { return std::string(qv::text::Apara(d.Texto(caminho))); }
bool Tem(D d, const char* caminho) { return d.Tem(caminho); }
// Guards the rules that demand something inside the group. Without it, a DPS that may still leave
// the group out would be refused for lacking an indicator, a CST or a classification.
bool Grupo(D d) { return Tem(d, "n:IBSCBS"); }
std::string IndOp(D d) { return Texto(d, "n:IBSCBS/n:cIndOp"); }
std::string Classificacao(D d) { return Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:cClassTrib"); }
std::string Cst(D d) { return Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:CST"); }
std::string Nbs(D d) { return Texto(d, "n:serv/n:cServ/n:cNBS"); }
// The item in the dotted form that ServicoDeTpOper compares with, such as "25.05", taken from
// cTribNac, which the DPS carries as plain digits such as "990401".
std::string Item(D d) { return nfse::ibscbs::ItemDe(Texto(d, "n:serv/n:cServ/n:cTribNac")); }
Currency VServ(D d) { return d.Valor("n:valores/n:vServPrest/n:vServ"); }

// The services whose supply the law dates by its payment (art. 254): they, and every government purchase,
// say their kind of operation.
bool ServicoDeTpOper(D d) {
  const std::string item = Item(d);
  return item == "25.05" || item == "15.09" || item == "17.12" || item == "10.05";
}

// The indicators that call for the property group. E0931 and E0932 both read this list, one to
// demand the group and the other to refuse it, so a code added here changes both at once.
bool Imovel(D d) {
  const std::string i = IndOp(d);
  return i == "020101" || i == "020201" || i == "020301";
}

// The provider owes the group from 2026, an optant of the Simples Nacional from 2027 (the layout's note).
bool GrupoAusente(D d, C) {
  // A group that is present ends this rule, whatever it holds: its contents are judged by the
  // rules that follow.
  if (Grupo(d)) return false;
  const std::string dia = qv::text::SoDigitos(Texto(d, "n:dCompet"));
  // The date is read as one number, so "2026-01-15" becomes 20260115. A date without exactly eight
  // digits leaves the rule silent instead of being taken for some other day.
  if (dia.size() != 8) return false;
  const std::string op = Texto(d, "n:prest/n:regTrib/n:opSimpNac");
  // The flag tells Devido whether the provider is an optant of the Simples Nacional: opSimpNac 2
  // and 3 count as optants, while any other value, or none, falls under the general date.
  return nfse::ibscbs::Devido(qv::text::LeInteiro<int>(dia).value_or(0), op == "2" || op == "3");
}

// The form comes first: exactly 50 characters, digits only. The platform's callback is asked just
// about keys that pass it, and when the context brings no callback the form alone decides.
bool ChaveInvalida(const std::string& chave, C ctx) {
  if (chave.size() != 50 || !qv::text::TodosDigitos(chave)) return true;
  return ctx.notaExiste && !ctx.notaExiste(chave);
}

// One bad key is enough to break the rule. With no node at the path the loop does not run and
// nothing is refused, so the callers need no presence test of their own.
bool AlgumaChaveInvalida(D d, C ctx, const char* caminho) {
  for (auto* n : d.Nos(caminho))
    if (ChaveInvalida(std::string(qv::text::Apara(d.Texto(".", n))), ctx)) return true;
  return false;
}

bool MunicipioInexistente(const std::string& codigo) {
  // The digits are checked before the conversion, and a number too long for the conversion is
  // looked up as 0 instead of raising an error.
  return codigo.empty() || !qv::text::TodosDigitos(codigo) ||
         !nfse::common::MunicipioPorIBGE(qv::text::LeInteiro<std::int64_t>(codigo).value_or(0));
}

bool EmailInvalido(const std::string& e) {
  const auto arroba = e.find('@');
  return arroba == std::string::npos || arroba == 0 || e.find('.', arroba) == std::string::npos || e.back() == '.';
}

// Null for a code the table does not have. The rules test the pointer before reading it, and so
// leave an unknown code to the rules that say it does not exist.
const dfe::regras::ibscbs::Classificacao* ClasseDe(const std::string& codigo) {
  return dfe::regras::ibscbs::ClassificacaoDe(codigo);
}

// A CST some classification of services belongs to (its codes are the CST and three digits more).
bool CstDeServicos(const std::string& cst) {
  // Three characters of CST, three digits and the terminator take seven bytes. The precision in
  // "%.3s" cuts a longer CST, so the text cannot outgrow the buffer.
  char codigo[8];
  // Tries the codes one by one: for "200" it looks up 200001, 200002 and so on to 200999, and
  // stops at the first that admits the NFS-e. A CST with no such code costs the full 999 lookups.
  for (int sufixo = 1; sufixo <= 999; ++sufixo) {
    std::snprintf(codigo, sizeof codigo, "%.3s%03d", cst.c_str(), sufixo);
    if (const auto* k = ClasseDe(codigo); k && k->Permite("NFSe")) return true;
  }
  return false;
}

// Compares digits only, so the NBS counts the same with or without its dots: 1.1002.10.00 in the
// messages is 110021000 here.
bool DedRedDeLocacao(const std::string& nbs) {
  const std::string d = nfse::ibscbs::NbsDigitos(nbs);
  return d == "110021000" || d == "110022000";
}
// The services of health of annex III of the law: the annex names them by their NBS, which the program
// knows through their classification (200029, the annex III's).
bool DoAnexoIII(D d) { return Classificacao(d) == "200029"; }

// True when some deduction has one of the listed types and the DPS does not meet the condition for
// it. The condition looks at the whole DPS, not at the single deduction. With {5} and DoAnexoIII,
// a deduction of type 5 is refused unless the classification is 200029, and a deduction of type 1
// is passed over. The conditions are plain function pointers, so a lambda given here cannot
// capture.
bool TiposDedRed(D d, const std::vector<int>& tipos, bool (*permitido)(D)) {
  for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gDedRedIBSCBS")) {
    const int t = static_cast<int>(d.Inteiro("n:tpDedRedIBSCBS", n));
    if (std::find(tipos.begin(), tipos.end(), t) != tipos.end() && !permitido(d)) return true;
  }
  return false;
}

Currency SomaReeRepRes(D d) { return d.Soma("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:vlrReeRepRes"); }

}  // namespace

// Built at the first call and kept for the program's life, so the reference stays valid. The order
// matters: a caller that asks for the first failure gets the earliest row. New rules go where the
// annex has them, not at the end.
const std::vector<Regra>& RegrasIbsCbsDPS() {
  static const std::vector<Regra> t = {
      {"E0901", "Código indicador da operação inexistente.", &GrupoAusente},
      {"E0901", "Código indicador da operação inexistente.",
       [](D d, C) { return Grupo(d) && !nfse::ibscbs::IndicadorDe(IndOp(d)); }},
      {"EXXX", "Código indicador da operação indevido para os serviços informados.",
       [](D d, C) {
         // Asks first whether the indicator exists, so an unknown one is answered by E0901 alone
         // and not also as unfit for the service.
         return Grupo(d) && nfse::ibscbs::IndicadorDe(IndOp(d)) && !nfse::ibscbs::IndicadorAdmitido(Item(d), Nbs(d), IndOp(d));
       }},
      {"E0903",
       "Código do tipo de Operação (tpOper) deve ser informado quando se tratar de uma compra governamental ou um "
       "dos serviços da LC 116/2003 listados: 25.05; 15.09; 17.12; 10.05.",
       [](D d, C) {
         // The mirror of E0904 below: between them, tpOper is present exactly when there is a
         // government purchase or a listed service. A change to ServicoDeTpOper moves both.
         return Grupo(d) && !Tem(d, "n:IBSCBS/n:tpOper") && (Tem(d, "n:IBSCBS/n:tpEnteGov") || ServicoDeTpOper(d));
       }},
      {"E0904",
       "Código do tipo de Operação (tpOper) não pode ser informado quando não se tratar de uma compra governamental "
       "ou um dos serviços da LC 116/2003 listados: 25.05; 15.09; 17.12; 10.05.",
       [](D d, C) {
         return Tem(d, "n:IBSCBS/n:tpOper") && !Tem(d, "n:IBSCBS/n:tpEnteGov") && !ServicoDeTpOper(d);
       }},
      {"E0905", "O grupo de documentos referenciados deve ser informado para o tipo de operação (tpOper).",
       [](D d, C) {
         // Types 2 and 3 demand the references and types 1, 4 and 5 refuse them in the next rule.
         // A value outside these five is judged by neither.
         const std::string t = Texto(d, "n:IBSCBS/n:tpOper");
         return (t == "2" || t == "3") && !Tem(d, "n:IBSCBS/n:gRefNFSe");
       }},
      {"E0906", "O grupo de documentos referenciados não pode ser informado para o tipo de operação (tpOper).",
       [](D d, C) {
         const std::string t = Texto(d, "n:IBSCBS/n:tpOper");
         return (t == "1" || t == "4" || t == "5") && Tem(d, "n:IBSCBS/n:gRefNFSe");
       }},
      {"E0907", "NFS-e referenciada é inválida.",
       [](D d, C ctx) { return AlgumaChaveInvalida(d, ctx, "n:IBSCBS/n:gRefNFSe/n:refNFSe"); }},
      {"EXXX", "Indicador de doação deve ser informado para o cClassTrib 410003 ou 410026.",
       [](D d, C) {
         const std::string c = Classificacao(d);
         return (c == "410003" || c == "410026") && !Tem(d, "n:IBSCBS/n:indDoacao");
       }},
      {"E0910", "O destinatário não deve ser identificado para o código indicador indPessoas informado.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:dest") && Texto(d, "n:IBSCBS/n:indDest") != "1"; }},
      {"E0911", "CNPJ do destinatário informado na DPS é inválido.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:dest/n:CNPJ") && !qv::text::ValidarCNPJ(Texto(d, "n:IBSCBS/n:dest/n:CNPJ")); }},
      {"E0913", "CPF do destinatário informado na DPS é inválido.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:dest/n:CPF") && !qv::text::ValidarCPF(Texto(d, "n:IBSCBS/n:dest/n:CPF")); }},
      {"E0920",
       "O código do município para o endereço do destinatário do serviço não existe conforme tabela de município "
       "do IBGE.",
       [](D d, C) {
         // Only an address in endNac is checked, since one abroad has no IBGE code to look up.
         return Tem(d, "n:IBSCBS/n:dest/n:end/n:endNac") && MunicipioInexistente(Texto(d, "n:IBSCBS/n:dest/n:end/n:endNac/n:cMun"));
       }},
      {"E0930", "E-mail inválido.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:dest/n:email") && EmailInvalido(Texto(d, "n:IBSCBS/n:dest/n:email")); }},
      {"E0931", "O grupo de informações relativo ao imóvel deve constar na DPS para o indicador da operação informado.",
       [](D d, C) { return Grupo(d) && Imovel(d) && !Tem(d, "n:IBSCBS/n:imovel"); }},
      {"E0932", "O grupo de informações relativo ao imóvel não deve contar na DPS para o indicador da operação informado.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:imovel") && !Imovel(d); }},
      {"E0934",
       "O grupo de informações de endereço da atividade sobre bem imóvel ocorrido no exterior deve ser informado "
       "quando o país do local da prestação for informado na DPS.",
       [](D d, C) {
         // Speaks only when the property is given by an address: an imovel group without end
         // passes here and in E0935.
         return Tem(d, "n:IBSCBS/n:imovel/n:end") && Tem(d, "n:serv/n:locPrest/n:cPaisPrestacao") &&
                !Tem(d, "n:IBSCBS/n:imovel/n:end/n:endExt");
       }},
      {"E0935",
       "O grupo de informações de endereço da atividade sobre bem imóvel ocorrido no exterior não deve ser informado "
       "quando o município do local da prestação for informado na DPS.",
       [](D d, C) {
         return Tem(d, "n:IBSCBS/n:imovel/n:end/n:endExt") && Tem(d, "n:serv/n:locPrest/n:cLocPrestacao");
       }},
      {"EXXX", "O grupo gLocBensMoveis não deve ser informado para o código de serviço indicado.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:gLocBensMoveis") && Texto(d, "n:serv/n:cServ/n:cTribNac") != "990401"; }},
      {"EXXX", "O grupo gLocBensMoveis deve ser informado quando o código de serviço (cTribNac) for \"99.04.01\".",
       [](D d, C) { return Grupo(d) && !Tem(d, "n:IBSCBS/n:gLocBensMoveis") && Texto(d, "n:serv/n:cServ/n:cTribNac") == "990401"; }},
      {"EXXX", "A quantidade de bens móveis deve ser superior a 0 (zero).",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:gLocBensMoveis"))
           if (d.Inteiro("n:qtdNCMBemMovel", n) <= 0) return true;
         return false;
       }},
      {"E0940", "Chave DF-e incorreta.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:dFeNacional")) {
           const std::string chave(qv::text::Apara(d.Texto("n:chaveDFe", n)));
           const std::string tipo(qv::text::Apara(d.Texto("n:tipoChaveDFe", n)));
           // The key's length follows its type: 50 digits for type 1, 44 for types 2 and 3. Any
           // other type gives 0, which switches the check off for that document.
           const std::size_t tamanho = tipo == "1" ? 50 : tipo == "2" || tipo == "3" ? 44 : 0;
           if (tamanho && (chave.size() != tamanho || !qv::text::TodosDigitos(chave))) return true;
         }
         return false;
       }},
      {"E0942",
       "Outros documentos fiscais não podem ser informados quando a data de competência for anterior a 31 de "
       "dezembro de 2025.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos[n:docFiscalOutro]"))
           if (std::string(qv::text::Apara(d.Texto("n:dtCompDoc", n))) >= "2025-12-31") return true;
         return false;
       }},
      {"E0943",
       "O código do município emissor do documento fiscal para fins de reembolso, repasse e ressarcimento que não "
       "está no repositório nacional está incorreto.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:docFiscalOutro"))
           if (MunicipioInexistente(std::string(qv::text::Apara(d.Texto("n:cMunDocFiscal", n))))) return true;
         return false;
       }},
      {"E0945", "CNPJ do fornecedor de reembolso, repasse e ressarcimento informado na DPS é inválido.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:fornec/n:CNPJ"))
           if (!qv::text::ValidarCNPJ(d.Texto(".", n))) return true;
         return false;
       }},
      {"E0947", "CPF do fornecedor de reembolso, repasse e ressarcimento informado informado na DPS é inválido.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos/n:fornec/n:CPF"))
           if (!qv::text::ValidarCPF(d.Texto(".", n))) return true;
         return false;
       }},
      {"E0950", "Data de emissão do documento tem que ser igual ou posterior à data de competência (dtCompDoc)",
       [](D d, C) {
         // Dates written year, month, day sort as text in the order of the calendar, so no
         // conversion is needed: "2026-01-09" comes before "2026-01-10". Equal dates pass.
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos"))
           if (std::string(qv::text::Apara(d.Texto("n:dtEmiDoc", n))) < std::string(qv::text::Apara(d.Texto("n:dtCompDoc", n))))
             return true;
         return false;
       }},
      {"E0952", "A descrição do tipo de reembolso, repasse e ressarcimento não deve ser preenchida.",
       [](D d, C) {
         // The path's condition picks only the documents that carry a description, so the rule is
         // broken by any of them whose type is not 99.
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos[n:xTpReeRepRes]"))
           if (d.Inteiro("n:tpReeRepRes", n) != 99) return true;
         return false;
       }},
      {"E0953", "O valor reembolso, repasse e ressarcimento deve ser menor ou igual ao valor do serviço prestado.",
       [](D d, C) {
         // Weighs each document alone, and one equal to the service's value passes here. The sum
         // is judged by E1534 near the end, which refuses equality too: for a service of 100.00,
         // documents of 60.00 and 50.00 pass here and break E1534 with 110.00.
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gReeRepRes/n:documentos"))
           if (d.Valor("n:vlrReeRepRes", n) > VServ(d)) return true;
         return false;
       }},
      {"EXXX",
       "O grupo de dedução/redução do IBS/CBS só pode ser informado se o código NBS do serviço prestado (cNBS) for "
       "1.1002.10.00, 1.1002.20.00 ou algum dos códigos constantes no Anexo III da LC 214/2025.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:valores/n:gDedRedIBSCBS") && !DedRedDeLocacao(Nbs(d)) && !DoAnexoIII(d); }},
      {"EXXX",
       "O tipo informado de dedução/redução de IBS/CBS só é possível se o código NBS do serviço prestado for "
       "1.1002.10.00 ou 1.1002.20.00.",
       [](D d, C) { return TiposDedRed(d, {1, 2, 3, 99}, [](D x) { return DedRedDeLocacao(Nbs(x)); }); }},
      {"EXXX",
       "O Redutor Social (tpDedRedIBSCBS = 04) só pode ser dedutível da Base de Cálculo de IBS/CBS se a operação for "
       "de locação de um imóvel residencial (cNBS = 1.1002.10.000).",
       [](D d, C) { return TiposDedRed(d, {4}, [](D x) { return nfse::ibscbs::NbsDigitos(Nbs(x)) == "110021000"; }); }},
      {"EXXX",
       "O tipo informado de dedução/redução de IBS/CBS (tpDedRedIBSCBS = 05) só é possível se o código NBS do serviço "
       "prestado (cNBS) estiver entre aqueles do Anexo III da LC 214/2025 e o cClassTrib informado for 200029.",
       [](D d, C) { return TiposDedRed(d, {5}, &DoAnexoIII); }},
      {"EXXX", "A descrição do tipo de dedução/redução do IBS deve ser informada quando o tpDedRedIBSCBS = 99.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gDedRedIBSCBS"))
           if (d.Inteiro("n:tpDedRedIBSCBS", n) == 99 && d.Vazio("n:xTpDedRedIBSCBS", n)) return true;
         return false;
       }},
      {"EXXX", "A descrição do tipo de dedução/redução do IBS não deve ser informada quando o tpDedRedIBSCBS é diferente de 99.",
       [](D d, C) {
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gDedRedIBSCBS"))
           if (d.Inteiro("n:tpDedRedIBSCBS", n) != 99 && !d.Vazio("n:xTpDedRedIBSCBS", n)) return true;
         return false;
       }},
      {"EXXX", "O valor da dedução/redução do IBS/CBS deve ser menor ou igual ao valor do serviço prestado.",
       [](D d, C) {
         // Each deduction alone may reach the service's value; the table's last rule adds them up
         // and wants the sum below it.
         for (auto* n : d.Nos("n:IBSCBS/n:valores/n:gDedRedIBSCBS"))
           if (d.Valor("n:vlrDedRedIBSCBS", n) > VServ(d)) return true;
         return false;
       }},
      {"EXXX", "CST para IBS/CBS inexistente.",
       [](D d, C) { return Grupo(d) && !dfe::regras::ibscbs::CstDe(Cst(d)); }},
      {"EXXX", "CST para IBS/CBS incorreto para operação de prestação de serviços.",
       [](D d, C) { return Grupo(d) && dfe::regras::ibscbs::CstDe(Cst(d)) && !CstDeServicos(Cst(d)); }},
      {"EXXX", "cClassTrib inexistente.", [](D d, C) { return Grupo(d) && !ClasseDe(Classificacao(d)); }},
      {"E0958", "cClassTrib para IBS/CBS incorreto para operação de prestação de serviços.",
       [](D d, C) {
         // The pointer stays null without the group or with an unknown code, so this rule speaks
         // only of a classification that exists but is not open to the NFS-e.
         const auto* k = Grupo(d) ? ClasseDe(Classificacao(d)) : nullptr;
         return k && !k->Permite("NFSe");
       }},
      {"E0959", "cClassTrib não pertence ao grupo CST indicado em CSTReg.",
       [](D d, C) {
         const auto* k = Grupo(d) ? ClasseDe(Classificacao(d)) : nullptr;
         // The CST compared is gIBSCBS's own. E0970 makes the same comparison inside gTribRegular,
         // with CSTReg and cClassTribReg.
         return k && k->cst != Cst(d);
       }},
      {"E0964", "Grupo de tributação regular não deve ser informado.",
       [](D d, C) {
         const auto* k = ClasseDe(Classificacao(d));
         // The classification's flag decides between this rule and E0965: gTribRegular is refused
         // where the flag is off and demanded where it is on. An unknown classification triggers
         // neither.
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular") && k && !k->regular;
       }},
      {"E0965", "Grupo de tributação regular deve ser informado.",
       [](D d, C) {
         const auto* k = Grupo(d) ? ClasseDe(Classificacao(d)) : nullptr;
         return k && k->regular && !Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular");
       }},
      {"EXXX", "CST para IBS/CBS inexistente.",
       [](D d, C) {
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular") &&
                !dfe::regras::ibscbs::CstDe(Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular/n:CSTReg"));
       }},
      {"EXXX", "cClassTribReg inexistente.",
       [](D d, C) {
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular") &&
                !ClasseDe(Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular/n:cClassTribReg"));
       }},
      {"E0969", "cClassTribReg para IBS/CBS incorreto para operação de prestação de serviços.",
       [](D d, C) {
         // Needs no test for gTribRegular: a code that is not in the table gives null and the rule
         // stays silent.
         const auto* k = ClasseDe(Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular/n:cClassTribReg"));
         return k && !k->Permite("NFSe");
       }},
      {"E0970", "cClassTribReg não pertence ao grupo CST indicado em CSTReg.",
       [](D d, C) {
         const auto* k = ClasseDe(Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular/n:cClassTribReg"));
         return k && k->cst != Texto(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gTribRegular/n:CSTReg");
       }},
      {"E0971", "Grupo de diferimento para IBS/CBS não deve ser informado.",
       [](D d, C) {
         const auto* c = dfe::regras::ibscbs::CstDe(Cst(d));
         // The deferral depends on the CST, not on the classification: the flag gDif of the CST's
         // row refuses the group here and demands it in E0972. An unknown CST is left to the rule
         // on its existence.
         return c && !c->gDif && Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gDif");
       }},
      {"E0972", "Grupo de diferimento para IBS/CBS deve ser informado.",
       [](D d, C) {
         const auto* c = Grupo(d) ? dfe::regras::ibscbs::CstDe(Cst(d)) : nullptr;
         return c && c->gDif && !Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gDif");
       }},
      {"EXXX",
       "O grupo de estorno de crédito não deve ser informado quando o cClassTrib for diferente de 410026 ou o "
       "indicador de doação (indDoacao) não tiver sido informado.",
       [](D d, C) {
         // With the next rule this ties the reversal group to two conditions at once,
         // classification 410026 and indDoacao: both met, the group is required; either missing,
         // it is refused.
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred") &&
                (Classificacao(d) != "410026" || !Tem(d, "n:IBSCBS/n:indDoacao"));
       }},
      {"EXXX",
       "O grupo de estorno de crédito deve ser obrigatoriamente informado quando o cClassTrib for 410026 e o "
       "indicador de doação (indDoacao) for informado.",
       [](D d, C) {
         return Classificacao(d) == "410026" && Tem(d, "n:IBSCBS/n:indDoacao") &&
                !Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred");
       }},
      {"EXXX", "O valor do IBS a ser estornado deve ser inferior ao valor do serviço prestado.",
       [](D d, C) {
         // A reversal equal to the service's value is already refused. The presence test comes
         // first so that a DPS without the group is not compared at all.
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred") &&
                d.Valor("n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred/n:vIBSEstCred") >= VServ(d);
       }},
      {"EXXX", "O valor da CBS a ser estornado deve ser inferior ao valor do serviço prestado.",
       [](D d, C) {
         return Tem(d, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred") &&
                d.Valor("n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gEstornoCred/n:vCBSEstCred") >= VServ(d);
       }},
      {"EXXX", "NFS-e referenciada é inválida.",
       [](D d, C ctx) { return AlgumaChaveInvalida(d, ctx, "n:IBSCBS/n:valores/n:trib/n:gIBSCBS/n:gPagAntecipado/n:refNFSe"); }},
      // The platform's rule on the value it computes (of the NFS-e's layout): the reimbursements together must
      // stay below the service's value.
      {"E1534",
       "O valor objeto de reembolso, repasse ou ressarcimento já tributados que não integram da base de cálculo do "
       "ISSQN, do IBS e da CBS (vCalcReeRepRes) deve ser menor que o valor do serviço prestado.",
       [](D d, C) { return Tem(d, "n:IBSCBS/n:valores/n:gReeRepRes") && SomaReeRepRes(d) >= VServ(d); }},
      {"EXXX",
       "O valor calculado de dedução/redução do IBS e da CBS (vCalcDedRedIBSCBS) deve ser menor que o valor do "
       "serviço prestado.",
       [](D d, C) {
         // Strictly below, unlike the rule on the single deduction: one deduction of the whole
         // service's value passes that rule and breaks this one.
         return Tem(d, "n:IBSCBS/n:valores/n:gDedRedIBSCBS") &&
                d.Soma("n:IBSCBS/n:valores/n:gDedRedIBSCBS/n:vlrDedRedIBSCBS") >= VServ(d);
       }},
  };
  return t;
}

std::vector<Rejeicao> Confere(const std::string& dps, const Contexto& ctx, bool todas) {
  std::vector<Rejeicao> r;
  const Documento d(dps, "infDPS", kNs);
  // An unreadable text gives the same empty list as a DPS that breaks nothing, so a caller that
  // must tell them apart has to check the XML itself.
  if (!d.Lido()) return r;
  for (const auto& regra : RegrasIbsCbsDPS()) {
    if (!regra.falha(d, ctx)) continue;
    r.push_back({regra.codigo, regra.mensagem});
    // Stops after the first broken rule, so the later predicates, and the callback some of them
    // use, are not run.
    if (!todas) break;
  }
  return r;
}

}  // namespace nfse::nacional::regras
