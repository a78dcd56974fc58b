/*
 * Holds the fixed word tables from which the sample shop's names, addresses and goods are put
 * together, and formats company numbers with their check digits. The tables are private to the
 * file and handed out as spans over static arrays, so they stay valid for the whole run and an
 * added entry is seen through the span's length. Their order and length matter: the generator
 * turns positions into stored codes and draws by length, so an edit changes the shop that a given
 * seed gives.
 */
#include "sample/SampleShopNames.h"

namespace zelmar::sample {

namespace {

// Goods and variants are paired by position counters rather than by meaning, so any item of a
// group may meet any of its variants. Each of these tables has eight entries, which the product
// naming counts on to run through all the goods before the variant changes.
const char* const kHardware[] = {"PARAFUSO SEXTAVADO", "PORCA SEXTAVADA", "ARRUELA LISA", "PREGO COM CABECA",
                                 "DOBRADICA", "FECHADURA", "CADEADO", "BUCHA NYLON"};
const char* const kHardwareSizes[] = {"1/4", "3/8", "1/2", "5/16", "6MM", "8MM", "10MM", "ZINCADO"};
const char* const kElectric[] = {"TOMADA 2P+T", "INTERRUPTOR SIMPLES", "LAMPADA LED", "FIO FLEXIVEL",
                                 "DISJUNTOR", "EXTENSAO", "PLAFON", "FITA ISOLANTE"};
const char* const kElectricSizes[] = {"10A", "20A", "9W", "15W", "2,5MM", "4MM", "BIVOLT", "BRANCO"};
const char* const kPlumbing[] = {"CANO PVC", "JOELHO 90", "LUVA SOLDAVEL", "REGISTRO GAVETA", "TORNEIRA",
                                 "SIFAO", "ENGATE FLEXIVEL", "VEDA ROSCA"};
const char* const kPlumbingSizes[] = {"20MM", "25MM", "32MM", "1/2", "3/4", "40CM", "CROMADO", "18MM"};
const char* const kPaint[] = {"TINTA ACRILICA", "TINTA ESMALTE", "MASSA CORRIDA", "SELADOR", "VERNIZ",
                              "THINNER", "SOLVENTE", "ZARCAO"};
const char* const kPaintVariants[] = {"BRANCO", "GELO", "PALHA", "AZUL", "VERDE", "CINZA", "INCOLOR", "FOSCO"};
const char* const kTools[] = {"MARTELO", "CHAVE DE FENDA", "ALICATE", "SERROTE", "TRENA", "TRINCHA",
                              "ROLO DE LA", "ESPATULA"};
const char* const kToolSizes[] = {"PEQUENO", "MEDIO", "GRANDE", "5M", "3/16", "8 POL", "23CM", "PROFISSIONAL"};
const char* const kDrinks[] = {"CERVEJA", "REFRIGERANTE", "AGUA MINERAL", "SUCO", "CACHACA", "GUARANA",
                               "VINHO", "ENERGETICO"};
// A variant also fills the product's COR, cut to 12 characters: GARRAFA 600ML is stored there as
// GARRAFA 600M.
const char* const kDrinkSizes[] = {"LATA 350ML", "GARRAFA 600ML", "PET 2L", "1L", "500ML", "LONG NECK",
                                   "750ML", "CAIXA 1L"};
const char* const kFood[] = {"ARROZ", "FEIJAO CARIOCA", "ACUCAR", "FARINHA DE MANDIOCA", "CAFE", "SAL",
                             "OLEO DE SOJA", "MACARRAO"};
const char* const kFoodVariants[] = {"TIPO 1", "ESPECIAL", "REFINADO", "CRISTAL", "TORRADO", "FINO",
                                     "INTEGRAL", "PREMIUM"};
const char* const kCleaning[] = {"DETERGENTE", "AGUA SANITARIA", "SABAO EM PO", "DESINFETANTE",
                                 "ESPONJA", "VASSOURA", "RODO", "PANO DE CHAO"};
const char* const kCleaningVariants[] = {"NEUTRO", "LIMAO", "LAVANDA", "EUCALIPTO", "5L", "1L", "GRANDE",
                                         "MULTIUSO"};
const char* const kStationery[] = {"CANETA", "LAPIS", "CADERNO", "BORRACHA", "PAPEL A4", "GRAMPEADOR",
                                   "CLIPS", "ENVELOPE"};
const char* const kStationeryVariants[] = {"AZUL", "PRETA", "N 2", "96 FOLHAS", "500 FOLHAS", "26/6",
                                           "N 2/0", "OFICIO"};
const char* const kGarden[] = {"TERRA ADUBADA", "ADUBO NPK", "MANGUEIRA", "REGADOR", "VASO", "SEMENTE",
                               "TESOURA DE PODA", "SUBSTRATO"};
const char* const kGardenVariants[] = {"10-10-10", "20M", "30M", "5L", "N 3", "PLASTICO", "BARRO",
                                       "ORGANICO"};

// The position plus one is the group's stored code, so a new group belongs at the end. The unit
// must fit the two characters of UNIDADE. The flag, set for paints and groceries, allows
// quantities that end in a half and gives the products a shorter shelf life.
const GoodsGroup kGroups[] = {
    {"FERRAGENS", "PC", false, kHardware, kHardwareSizes},
    {"MATERIAL ELETRICO", "UN", false, kElectric, kElectricSizes},
    {"HIDRAULICA", "PC", false, kPlumbing, kPlumbingSizes},
    {"TINTAS E VERNIZES", "LT", true, kPaint, kPaintVariants},
    {"FERRAMENTAS", "UN", false, kTools, kToolSizes},
    {"BEBIDAS", "UN", false, kDrinks, kDrinkSizes},
    {"MERCEARIA", "KG", true, kFood, kFoodVariants},
    {"LIMPEZA", "UN", false, kCleaning, kCleaningVariants},
    {"PAPELARIA", "UN", false, kStationery, kStationeryVariants},
    {"JARDINAGEM", "UN", false, kGarden, kGardenVariants},
};

// The position plus one is the CCUSTO of the ledger's exits. The name follows "SAIDA " in
// HISTORICO, which holds 30 characters, so it may have up to 24.
const char* const kCostCentres[] = {"LOJA", "OFICINA", "COZINHA", "BAR", "ESCRITORIO", "MANUTENCAO",
                                    "ENTREGAS", "OBRA"};

// City, state, the first five digits of the CEP and the area code belong together, so that an
// address and its telephone agree.
const Place kPlaces[] = {
    {"SAO PAULO", "SP", "01310", "11"},      {"CAMPINAS", "SP", "13010", "19"},
    {"RIO DE JANEIRO", "RJ", "20040", "21"}, {"BELO HORIZONTE", "MG", "30130", "31"},
    {"CURITIBA", "PR", "80010", "41"},       {"PORTO ALEGRE", "RS", "90010", "51"},
    {"SALVADOR", "BA", "40020", "71"},       {"RECIFE", "PE", "50010", "81"},
    {"FORTALEZA", "CE", "60060", "85"},      {"GOIANIA", "GO", "74003", "62"},
    {"FLORIANOPOLIS", "SC", "88010", "48"},  {"VITORIA", "ES", "29010", "27"},
};

const char* const kFirstNames[] = {"JOSE", "MARIA", "JOAO", "ANA", "ANTONIO", "FRANCISCA", "CARLOS", "ADRIANA",
                                   "PAULO", "JULIANA", "PEDRO", "MARCIA", "LUCAS", "FERNANDA", "MARCOS",
                                   "PATRICIA", "RAFAEL", "ALINE", "DANIEL", "SANDRA"};
const char* const kSurnames[] = {"SILVA", "SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES",
                                 "PEREIRA", "LIMA", "GOMES", "COSTA", "RIBEIRO", "MARTINS", "CARVALHO",
                                 "ALMEIDA", "LOPES", "SOARES", "FERNANDES", "VIEIRA", "BARBOSA"};
const char* const kStreets[] = {"RUA DAS FLORES", "AV BRASIL", "RUA SETE DE SETEMBRO", "RUA XV DE NOVEMBRO",
                                "AV GETULIO VARGAS", "RUA TIRADENTES", "RUA DO COMERCIO", "AV INDEPENDENCIA",
                                "RUA SAO JOSE", "RUA DA PAZ", "AV SANTOS DUMONT", "RUA BELA VISTA"};
const char* const kSupplierKinds[] = {"DISTRIBUIDORA", "COMERCIAL", "ATACADO", "INDUSTRIA", "IMPORTADORA",
                                      "DEPOSITO"};
// Used in product names, in GARANTIA and in supplier names. Up to 11 letters still fit the 30
// characters kept of a supplier name with the longest kind, DISTRIBUIDORA.
const char* const kBrands[] = {"TRAMONTINA", "TIGRE", "SUVINIL", "PIRELLI", "BRASILIT", "ELETROMAR",
                               "NORDESTE", "SAO JORGE", "ESTRELA", "PROGRESSO"};

} // namespace

std::span<const GoodsGroup> goodsGroups() { return kGroups; }
std::span<const char* const> costCentres() { return kCostCentres; }
std::span<const Place> places() { return kPlaces; }
std::span<const char* const> firstNames() { return kFirstNames; }
std::span<const char* const> surnames() { return kSurnames; }
std::span<const char* const> streets() { return kStreets; }
std::span<const char* const> supplierKinds() { return kSupplierKinds; }
std::span<const char* const> brands() { return kBrands; }

// Builds the 14 digits from an eight-digit root, a four-digit branch and two computed check
// digits. Root 11222333 with branch 1 gives 11.222.333/0001-81. Both numbers must be zero or more,
// as a minus sign would take a digit's place.
QString cnpjFor(int root, int branch)
{
    int digits[14];
    // The remainders hold each part to its width and the padding fills it, so there are exactly 12
    // digits: branch 1 becomes 0001 and 12345 becomes 2345.
    const QString base = QStringLiteral("%1%2").arg(root % 100000000, 8, 10, QLatin1Char('0'))
                             .arg(branch % 10000, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < 12; ++i)
        digits[i] = base[i].digitValue();
    // Each check digit: the weighted sum modulo 11, weights 2 to 9 from the right, 0 for a remainder below 2.
    for (int check = 12; check < 14; ++check) {
        int sum = 0;
        // Starts at the digit just before the one sought, so the second pass takes in the first
        // check digit. After weight 9 it begins again at 2.
        for (int i = check - 1, weight = 2; i >= 0; --i, weight = weight == 9 ? 2 : weight + 1)
            sum += digits[i] * weight;
        // For 11222333/0001 the first sum is 102, remainder 3, digit 8; the second, with that 8,
        // is 120, remainder 10, digit 1. Remainders 0 and 1 need their own case, as 11 less either
        // is no single digit.
        const int remainder = sum % 11;
        digits[check] = remainder < 2 ? 0 : 11 - remainder;
    }
    QString text;
    // A separator goes in ahead of digits 2, 5, 8 and 12, counted from 0, which makes 18
    // characters in all.
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5)
            text += QLatin1Char('.');
        else if (i == 8)
            text += QLatin1Char('/');
        else if (i == 12)
            text += QLatin1Char('-');
        text += QLatin1Char(char('0' + digits[i]));
    }
    return text;
}

} // namespace zelmar::sample
