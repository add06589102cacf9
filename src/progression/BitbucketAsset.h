#pragma once

#include <string>
#include <vector>

namespace game
{

// One asset made by others, credited in the project's README.
struct BitbucketAssetData
{
    enum class LicenseType
    {
        AssetStoreTermsOfServiceAndEULA = 0,
        Fonts1001FreeForCommercialUseLicense = 1,
        AdobeStockEnterpriseLicenseAgreement = 2,
        ApacheLicenseV2 = 3,
        CreativeCommonsAttributionV3UnportedLicense = 4,
        CreativeCommonsAttributionV4InternationalPublicLicense = 5,
        CreativeCommonsCC0V1UniversalLicense = 6,
        CreativeCommonsLicenseAttributionNoDerivsV3 = 7,
        DL_SoundsEULA = 8,
        FontAwesomeFreeCommercialLicense = 9,
        GameDeveloperStudioStandardLicense = 10,
        K_TypeCommercialLicense = 11,
        SF_ProFontLicense = 12,
        ShutterStockLicenseAgreement = 13,
        SIL_OpenFontLicense = 14,
        GameDevMarketProLicense = 15,
        Other = 16, // the licence is named by LicenseName
    };

    std::string Name;
    std::string URL;
    LicenseType License = LicenseType::AssetStoreTermsOfServiceAndEULA;
    std::string LicenseName;
};

// One dated entry of the development log.
struct BitbucketDevelopmentLogData
{
    int Month = 1; // 1..12
    int Day = 1;
    int Year = 2019;
    std::vector<std::string> LogList;
};

// The records of the README generator, a developer tool that no game code runs: the developer,
// the credits of assets made by others and the development log. The tool itself fills the
// version, name and store links when it runs; the game ships the record empty.
struct BitbucketAsset
{
    std::string DeveloperFullName;
    std::vector<BitbucketAssetData> AssetList;
    std::vector<BitbucketDevelopmentLogData> DevelopmentLogList;
    std::string TemplateProjectVersion;
    std::string GameName;
    std::string AndroidURL;
    std::string IOSURL;
};

} // namespace game
